// Reads fuzzed text as what a download folder keeps beside its files: the folder's
// download record, looked up for a fuzzed work and kind, and a partial file's facts.
// Input layout: work id, a NUL byte, kind, a NUL byte, then the text (missing parts are
// empty). The record is written into a folder of its own that holds one whole file and
// one partial file. Besides crashes it checks that:
// - a name found is one the record holds for that work and kind, names a file or partial
//   file of the folder and cannot lead out of it;
// - a name just recorded for a file that is there is found;
// - facts and missing ranges read from the text are written and read back the same, and
//   the ranges make a plan of what is still missing.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "download/download_record.h"
#include "download/partial_file.h"
#include "download/segment_plan.h"

#include "fuzz_input.h"

namespace {

using namespace shiliu;
using fuzz::Check;
using fuzz::TakePart;

constexpr char kWholeFile[] = "作品.mp4";
constexpr char kPartialFile[] = "作品.mp3.part";

// A folder of this process with one whole and one partial file, made once.
const std::string& Folder() {
  static const std::string folder = [] {
    const auto path = std::filesystem::temp_directory_path() /
                      ("download_record_fuzzer." + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::ofstream(path / std::filesystem::u8path(kWholeFile)) << "whole";
    std::ofstream(path / std::filesystem::u8path(kPartialFile)) << "part";
    return path.string() + "/";
  }();
  return folder;
}

bool RecordHolds(std::string_view record, const std::string& line) {
  for (size_t at = record.find(line); at != std::string_view::npos;
       at = record.find(line, at + 1)) {
    const bool startsLine = at == 0 || record[at - 1] == '\n';
    const std::string_view rest = record.substr(at + line.size());
    const bool endsLine =
        rest.empty() || rest == "\r" || rest.starts_with("\n") || rest.starts_with("\r\n");
    if (startsLine && endsLine) return true;
  }
  return false;
}

void CheckFound(const std::string& record, const std::string& workId, const std::string& kind,
                const std::optional<std::string>& found) {
  if (!found) return;
  const std::string& name = *found;
  Check(!name.empty() && name != "." && name != "..");
  Check(name.find_first_of(std::string_view("/\0", 2)) == std::string::npos);
  Check(RecordHolds(record, workId + "\t" + kind + "\t" + name));
  Check(name == kWholeFile || name + ".part" == kPartialFile);
}

void CheckFacts(std::string_view text) {
  const ResourceIdentity read = ReadPartFacts(text);
  const std::vector<Segment> segments = ReadPartSegments(text);
  const std::string written = FormatPartFacts(read, segments);
  const ResourceIdentity again = ReadPartFacts(written);
  Check(again.length == read.length);
  // Values with a line break inside cannot be written on their line, and are left out.
  for (const auto& [value, back] :
       {std::pair{read.etag, again.etag}, std::pair{read.lastModified, again.lastModified}}) {
    Check(back == (value.find('\r') == std::string::npos ? value : ""));
  }

  const std::vector<Segment> segmentsAgain = ReadPartSegments(written);
  Check(segmentsAgain.size() == segments.size());
  for (size_t i = 0; i < segments.size(); ++i) {
    const Segment& segment = segments[i];
    Check(segment.first >= 0 && segment.first <= segment.last && segment.done >= 0);
    Check(segment.done - 1 <= segment.last - segment.first);
    Check(segmentsAgain[i].first == segment.first && segmentsAgain[i].last == segment.last &&
          segmentsAgain[i].done == segment.done);
  }
  const SegmentPlan plan(segments);
  Check(plan.missingBytes() >= 0);
  Check(plan.unfinished().size() <= segments.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string workId(TakePart(input));
  const std::string kind(TakePart(input));
  const std::string text(input);

  const std::string& folder = Folder();
  std::ofstream(std::filesystem::u8path(folder + DownloadRecord::kFileName),
                std::ios::binary | std::ios::trunc)
      << text;
  DownloadRecord record(folder);
  CheckFound(text, workId, kind, record.find(workId, kind));

  if (record.add(workId, kind, kWholeFile)) {
    std::ifstream in(std::filesystem::u8path(folder + DownloadRecord::kFileName), std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    const std::optional<std::string> found = record.find(workId, kind);
    Check(found.has_value());
    CheckFound(written, workId, kind, found);
  }

  CheckFacts(text);
  return 0;
}
