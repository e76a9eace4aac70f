#include "download/partial_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>

namespace shiliu {
namespace {

constexpr std::string_view kLength = "length=";
constexpr std::string_view kEtag = "etag=";
constexpr std::string_view kLastModified = "last-modified=";
constexpr std::string_view kSegment = "segment=";
// Facts are a few short lines (a segmented file adds one per missing range, a few
// dozen at most); anything longer is not ours and reads as nothing known.
constexpr size_t kMostFactsBytes = 16 * 1024;
// The facts are written here first and then renamed over the facts file, so that a crash
// never leaves half of them. No longer than the facts file's own ending, so that every
// name that fits the disk keeps fitting; one writer per file makes a fixed name safe.
constexpr char kFactsWritingSuffix[] = ".part.next";
static_assert(sizeof(kFactsWritingSuffix) == sizeof(kPartFactsSuffix));

bool WriteWhole(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  while (ok && !bytes.empty()) {
    const ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    ok = done > 0;
    if (ok) bytes.remove_prefix(static_cast<size_t>(done));
  }
  ok = ok && ::fdatasync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

// Header values never hold line breaks; one that does could not be read back.
bool FitsOnALine(std::string_view value) {
  return !value.empty() && value.find_first_of("\r\n") == std::string_view::npos;
}

std::optional<std::int64_t> ParseLength(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

// "<first>-<last>:<done>" with first <= last and done within the range; last below the
// largest offset, so that the range's bytes can be counted.
std::optional<Segment> ParseSegment(std::string_view text) {
  const size_t dash = text.find('-');
  const size_t colon = text.find(':');
  if (dash == std::string_view::npos || colon == std::string_view::npos || colon < dash) {
    return std::nullopt;
  }
  const auto first = ParseLength(text.substr(0, dash));
  const auto last = ParseLength(text.substr(dash + 1, colon - dash - 1));
  const auto done = ParseLength(text.substr(colon + 1));
  if (!first || !last || !done || *last < *first ||
      *last == std::numeric_limits<std::int64_t>::max() || *done > *last - *first + 1) {
    return std::nullopt;
  }
  return Segment{*first, *last, *done};
}

// Calls read for each line of text, without its line end.
template <typename Read>
void ForEachLine(std::string_view text, const Read& read) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    read(line);
  }
}

// The facts file's text; empty when there is none or it is too long to be ours.
std::string LoadFactsText(const std::string& finalPath) {
  std::ifstream in(std::filesystem::u8path(PartFactsPathOf(finalPath)), std::ios::binary);
  std::string text(kMostFactsBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return in.eof() ? text : std::string();
}

}  // namespace

std::string PartPathOf(const std::string& finalPath) { return finalPath + kPartSuffix; }

std::string PartFactsPathOf(const std::string& finalPath) { return finalPath + kPartFactsSuffix; }

std::string FormatPartFacts(const ResourceIdentity& facts, const std::vector<Segment>& segments) {
  std::string text;
  if (facts.length) text += std::string(kLength) + std::to_string(*facts.length) + "\n";
  if (FitsOnALine(facts.etag)) text += std::string(kEtag) + facts.etag + "\n";
  if (FitsOnALine(facts.lastModified)) {
    text += std::string(kLastModified) + facts.lastModified + "\n";
  }
  for (const Segment& segment : segments) {
    text += std::string(kSegment) + std::to_string(segment.first) + "-" +
            std::to_string(segment.last) + ":" + std::to_string(segment.done) + "\n";
  }
  return text;
}

ResourceIdentity ReadPartFacts(std::string_view text) {
  ResourceIdentity facts;
  ForEachLine(text, [&facts](std::string_view line) {
    if (line.starts_with(kLength)) {
      facts.length = ParseLength(line.substr(kLength.size()));
    } else if (line.starts_with(kEtag)) {
      facts.etag = line.substr(kEtag.size());
    } else if (line.starts_with(kLastModified)) {
      facts.lastModified = line.substr(kLastModified.size());
    }
  });
  return facts;
}

std::vector<Segment> ReadPartSegments(std::string_view text) {
  std::vector<Segment> segments;
  ForEachLine(text, [&segments](std::string_view line) {
    if (!line.starts_with(kSegment)) return;
    // The ranges are written in file order without overlapping; one that does not start
    // after the range before it is not ours, and would count missing bytes twice.
    const auto segment = ParseSegment(line.substr(kSegment.size()));
    if (segment && (segments.empty() || segment->first > segments.back().last)) {
      segments.push_back(*segment);
    }
  });
  return segments;
}

ResourceIdentity LoadPartFacts(const std::string& finalPath) {
  return ReadPartFacts(LoadFactsText(finalPath));
}

std::vector<Segment> LoadPartSegments(const std::string& finalPath) {
  return ReadPartSegments(LoadFactsText(finalPath));
}

bool PartialFileContinuable(const std::string& finalPath) {
  const std::string text = LoadFactsText(finalPath);
  size_t rangeLines = 0;
  ForEachLine(text, [&rangeLines](std::string_view line) {
    if (line.starts_with(kSegment)) ++rangeLines;
  });
  return !text.empty() && ReadPartSegments(text).size() == rangeLines;
}

bool SavePartFacts(const std::string& finalPath, const ResourceIdentity& facts,
                   const std::vector<Segment>& segments) {
  const std::string writing = finalPath + kFactsWritingSuffix;
  if (!WriteWhole(writing, FormatPartFacts(facts, segments))) {
    ::unlink(writing.c_str());
    return false;
  }
  return ::rename(writing.c_str(), PartFactsPathOf(finalPath).c_str()) == 0;
}

void RemovePartialFile(const std::string& finalPath) {
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::u8path(PartPathOf(finalPath)), ignored);
  std::filesystem::remove(std::filesystem::u8path(PartFactsPathOf(finalPath)), ignored);
}

}  // namespace shiliu
