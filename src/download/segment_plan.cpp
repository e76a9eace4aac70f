/*
 * Splits a resource's missing bytes into segments and hands them to connections one at a time;
 * when all are taken, claim splits the largest. take counts written bytes and unfinished reports
 * what is left to keep beside the file. A slot's claimed flag marks a segment in use, and release
 * clears it so claim can hand it out again.
 */
#include "download/segment_plan.h"

#include <algorithm>

namespace shiliu {

SegmentPlan SegmentPlan::Even(std::int64_t from, std::int64_t length, int count) {
  const std::int64_t bytes = length - from;
  // most keeps each piece at kLeastPiece or more: 1 MiB of bytes with count 8 gives most 4, so
  // four pieces of 256 KiB.
  const std::int64_t most = std::max<std::int64_t>(bytes / kLeastPiece, 1);
  const std::int64_t pieces = std::clamp<std::int64_t>(count, 1, most);
  std::vector<Segment> segments;
  for (std::int64_t i = 0; i < pieces; ++i) {
    // Each piece ends just before the next one's start, so the pieces cover the bytes without gap
    // or overlap, their sizes differing by at most one.
    const std::int64_t first = from + bytes * i / pieces;
    const std::int64_t end = from + bytes * (i + 1) / pieces;
    segments.push_back({first, end - 1, 0});
  }
  return SegmentPlan(std::move(segments));
}

SegmentPlan::SegmentPlan(std::vector<Segment> segments) {
  for (const Segment& segment : segments) {
    // Negative and empty entries are dropped, so every slot starts with bytes missing.
    if (segment.first >= 0 && segment.done >= 0 && segment.missing() > 0) {
      m_segments.push_back({segment, false});
    }
  }
}

std::optional<size_t> SegmentPlan::claim() {
  for (size_t i = 0; i < m_segments.size(); ++i) {
    if (!m_segments[i].claimed && m_segments[i].range.missing() > 0) {
      m_segments[i].claimed = true;
      return i;
    }
  }
  // Every unfinished segment is claimed; max_element picks the one with the most missing, the
  // first among equals.
  const auto largest = std::max_element(
      m_segments.begin(), m_segments.end(),
      [](const Slot& a, const Slot& b) { return a.range.missing() < b.range.missing(); });
  // Splitting needs 4 MiB missing, so each half gets at least kLeastTakenHalf.
  if (largest == m_segments.end() || largest->range.missing() < 2 * kLeastTakenHalf) {
    return std::nullopt;
  }
  Segment& split = largest->range;
  // middle lies half the missing bytes past the next byte: next 0 with 10 MiB missing gives middle
  // 5 MiB. The front, up to middle - 1, stays with its connection; the back is claimed at once.
  const std::int64_t middle = split.next() + split.missing() / 2;
  const Segment back{middle, split.last, 0};
  split.last = middle - 1;
  m_segments.push_back({back, true});
  return m_segments.size() - 1;
}

void SegmentPlan::release(size_t index) { m_segments[index].claimed = false; }

std::int64_t SegmentPlan::take(size_t index, std::int64_t bytes) {
  Segment& segment = m_segments[index].range;
  // Bytes past what is missing are refused, as are negative counts, so a connection still
  // receiving beyond a range shortened by a split gets back a smaller count.
  const std::int64_t wanted = std::clamp<std::int64_t>(bytes, 0, segment.missing());
  segment.done += wanted;
  return wanted;
}

std::int64_t SegmentPlan::missingBytes() const {
  std::int64_t missing = 0;
  for (const Slot& slot : m_segments) missing += slot.range.missing();
  return missing;
}

std::vector<Segment> SegmentPlan::unfinished() const {
  std::vector<Segment> left;
  for (const Slot& slot : m_segments) {
    if (slot.range.missing() > 0) left.push_back(slot.range);
  }
  // Split-off backs are appended at the end, so sorting by first restores file order.
  std::sort(left.begin(), left.end(),
            [](const Segment& a, const Segment& b) { return a.first < b.first; });
  return left;
}

}  // namespace shiliu
