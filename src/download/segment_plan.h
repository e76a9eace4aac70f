#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace shiliu {

// One range of a file fetched on a connection of its own: bytes first..last (inclusive),
// of which the first `done` are in the file.
struct Segment {
  std::int64_t first = 0;
  std::int64_t last = 0;
  std::int64_t done = 0;

  std::int64_t next() const { return first + done; }
  std::int64_t missing() const { return last - first + 1 - done; }
};

// Which connection fetches which bytes of one file. Connections claim segments; one that
// finds none left takes the back half of the largest range still missing, so no
// connection idles while another still has much to fetch. Not thread-safe: the caller
// holds one lock around it.
class SegmentPlan {
 public:
  // The least a range holds when a file is first split.
  static constexpr std::int64_t kLeastPiece = 256 * 1024;
  // A range being fetched is split only when both halves would hold at least this much:
  // the connection that gives up its back half and the one that takes it each cost a
  // new request, worth it only for a good piece of the file.
  static constexpr std::int64_t kLeastTakenHalf = 2 * 1024 * 1024;

  // Bytes `from` to the end of a resource of `length` bytes in `count` even ranges (one
  // when count is below 1 or the bytes are few).
  static SegmentPlan Even(std::int64_t from, std::int64_t length, int count);
  // The ranges still missing, as kept beside a partial file; empty and malformed ones are
  // left out.
  explicit SegmentPlan(std::vector<Segment> segments);

  // A segment for a connection: one nobody fetches, else the back half of the largest
  // missing range split off; none when no range is worth splitting.
  std::optional<size_t> claim();
  // The connection of the segment stopped (it fails or is retried later); another may
  // claim it.
  void release(size_t index);
  // How many of `bytes`, arriving at the segment's next byte, it still wants (fewer once
  // its back half was split off), counted as done.
  std::int64_t take(size_t index, std::int64_t bytes);

  const Segment& segment(size_t index) const { return m_segments[index].range; }
  std::int64_t missingBytes() const;
  bool whole() const { return missingBytes() == 0; }
  // The segments with bytes missing, in file order.
  std::vector<Segment> unfinished() const;

 private:
  struct Slot {
    Segment range;
    bool claimed = false;
  };
  std::vector<Slot> m_segments;
};

}  // namespace shiliu
