// A large file whose server answers ranges comes down on several connections at once,
// written at their offsets into one partial file, and keeps every promise of a whole
// file: the same bytes, resume, stop, retries, one progress figure and the server limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <mutex>
#include <set>

#include "app/bytes_on_disk.h"
#include "download/download_engine.h"
#include "download/partial_file.h"
#include "download/segment_plan.h"
#include "download/work_job.h"
#include "support/media_server.h"
#include "support/temp_dir.h"

namespace shiliu {
namespace {

using namespace std::chrono_literals;
using test::MediaAnswer;
using test::MediaServer;
using test::RecordedRequest;

constexpr std::int64_t kSize = 2 * 1024 * 1024;
// Test files are small; the engine is told to segment from this size on.
constexpr std::int64_t kMinimum = 1024 * 1024;
const std::string kEtag = "\"e1\"";

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

std::optional<std::int64_t> RangeStart(const RecordedRequest& request) {
  const auto range = request.header("Range");
  if (!range || !range->starts_with("bytes=")) return std::nullopt;
  return std::stoll(range->substr(6));
}

std::vector<std::int64_t> RangeStarts(const MediaServer& server) {
  std::vector<std::int64_t> starts;
  for (const auto& request : server.requests()) {
    if (request.method() == "GET" && RangeStart(request)) starts.push_back(*RangeStart(request));
  }
  return starts;
}

struct JobRun {
  DownloadResult result;
  std::vector<DownloadProgressEvent> progress;
};

// Runs jobs on one engine with `segments` connections per file and the lowered minimum;
// cancels everything after `stopAfter` when given.
std::vector<JobRun> RunJobs(const std::vector<DownloadJob>& jobs, int segments,
                            std::optional<std::chrono::milliseconds> stopAfter = std::nullopt,
                            std::int64_t minimum = kMinimum) {
  std::vector<JobRun> runs(jobs.size());
  std::mutex mutex;
  DownloadEngine engine(RetryPolicy{{20ms, 20ms, 20ms}});
  engine.setSegments(segments);
  engine.setSegmentMinimum(minimum);
  for (size_t i = 0; i < jobs.size(); ++i) {
    engine.add(jobs[i], {[&, i](const DownloadJob&, const DownloadProgressEvent& event) {
                           std::lock_guard lock(mutex);
                           runs[i].progress.push_back(event);
                         },
                         [&, i](const DownloadJob&, const DownloadResult& result) {
                           std::lock_guard lock(mutex);
                           runs[i].result = result;
                         }});
  }
  if (stopAfter) {
    std::this_thread::sleep_for(*stopAfter);
    engine.cancelAll();
  }
  EXPECT_TRUE(engine.waitIdle(30s));
  return runs;
}

// Serves resource with ranges and an ETag, each connection at `pace` bytes a second.
MediaServer::Handler Paced(const std::string& resource, std::int64_t pace) {
  return [&resource, pace](const RecordedRequest& request, int) {
    MediaAnswer answer = MediaServer::Serve(resource, request, "video/mp4", kEtag);
    answer.bytesPerSecond = pace;
    return answer;
  };
}

TEST(SegmentedDownloads, EveryCountOfConnectionsGivesTheSameBytes) {
  const std::string resource = test::RandomBytes(kSize, 11);
  for (const int segments : {1, 2, 4, 8}) {
    SCOPED_TRACE(segments);
    MediaServer server(Paced(resource, 2 * 1024 * 1024));
    test::TempDir dir;
    const std::string path = dir.file("视频.mp4");
    const JobRun run = RunJobs({test::WorkVideoJob(server.url("/v"), path)}, segments).front();

    EXPECT_EQ(run.result.end, DownloadEnd::Completed) << run.result.error;
    EXPECT_TRUE(test::ReadBytes(path) == resource) << "the file is not the served resource";
    EXPECT_FALSE(Exists(path + ".part"));
    EXPECT_FALSE(Exists(path + ".part.meta"));
    EXPECT_EQ(server.mostAtOnce(), segments);
    // Every range after the first answer names the version it continues.
    for (const auto& request : server.requests()) {
      if (RangeStart(request) > 0) {
        EXPECT_EQ(request.header("If-Range"), kEtag);
      }
    }
    // One figure for the file: the bytes of all ranges, never falling, ending whole.
    ASSERT_FALSE(run.progress.empty());
    for (size_t i = 1; i < run.progress.size(); ++i) {
      EXPECT_GE(run.progress[i].bytes, run.progress[i - 1].bytes);
      EXPECT_EQ(run.progress[i].total, kSize);
    }
    EXPECT_EQ(run.progress.back().bytes, kSize);
  }
}

// One range fails once (cut off, or refused for a while); only it is asked for again,
// from where its bytes stopped, while the others each come in one request.
TEST(SegmentedDownloads, AFailedRangeIsRetriedAlone) {
  const std::string resource = test::RandomBytes(kSize, 12);
  constexpr std::int64_t kFailing = kSize / 4;  // the second of four ranges
  constexpr std::int64_t kCut = 40 * 1024;
  struct Case {
    const char* name;
    std::function<void(MediaAnswer&)> spoil;
    std::int64_t retryFrom;
  };
  const std::vector<Case> cases{
      {"cut", [](MediaAnswer& answer) { answer.cutAfter = kCut; }, kFailing + kCut},
      {"refused",
       [](MediaAnswer& answer) {
         answer = MediaAnswer{503, {}, "busy"};
       },
       kFailing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<bool> spoiled = false;
    MediaServer server([&](const RecordedRequest& request, int) {
      MediaAnswer answer = MediaServer::Serve(resource, request, "video/mp4", kEtag);
      answer.bytesPerSecond = 2 * 1024 * 1024;
      if (RangeStart(request) == kFailing && !spoiled.exchange(true)) c.spoil(answer);
      return answer;
    });
    test::TempDir dir;
    const std::string path = dir.file("视频.mp4");
    const JobRun run = RunJobs({test::WorkVideoJob(server.url("/v"), path)}, 4).front();

    EXPECT_EQ(run.result.end, DownloadEnd::Completed) << run.result.error;
    EXPECT_EQ(run.result.error, "");
    EXPECT_TRUE(test::ReadBytes(path) == resource) << "the file is not the served resource";
    const std::vector<std::int64_t> starts = RangeStarts(server);
    for (const std::int64_t first : {std::int64_t{0}, kSize / 2, kSize * 3 / 4}) {
      EXPECT_EQ(std::count(starts.begin(), starts.end(), first), first == 0 ? 2 : 1) << first;
    }
    EXPECT_EQ(std::count(starts.begin(), starts.end(), kFailing), c.retryFrom == kFailing ? 2 : 1);
    EXPECT_EQ(std::count(starts.begin(), starts.end(), c.retryFrom),
              c.retryFrom == kFailing ? 2 : 1);
  }
}

// A stop keeps every range's progress beside the partial file; the next run asks each
// range for exactly its missing bytes, with the validator, and ends with the whole file.
TEST(SegmentedDownloads, AStopFollowedByANewRunResumesEveryRange) {
  const std::string resource = test::RandomBytes(kSize, 13);
  MediaServer slow(Paced(resource, 512 * 1024));
  test::TempDir dir;
  const std::string path = dir.file("视频.mp4");
  const JobRun stopped = RunJobs({test::WorkVideoJob(slow.url("/v"), path)}, 4, 400ms).front();
  EXPECT_EQ(stopped.result.end, DownloadEnd::Cancelled);
  EXPECT_FALSE(Exists(path));
  ASSERT_TRUE(Exists(path + ".part"));
  const std::vector<Segment> kept = LoadPartSegments(path);
  ASSERT_EQ(kept.size(), 4u);
  for (const Segment& segment : kept) {
    EXPECT_GT(segment.done, 0) << segment.first;
    EXPECT_EQ(test::ReadBytes(path + ".part").substr(segment.first, segment.done),
              resource.substr(segment.first, segment.done));
  }

  MediaServer fast(Paced(resource, 0));
  const JobRun resumed = RunJobs({test::WorkVideoJob(fast.url("/v"), path)}, 4).front();
  EXPECT_EQ(resumed.result.end, DownloadEnd::Completed) << resumed.result.error;
  EXPECT_TRUE(test::ReadBytes(path) == resource) << "the file is not the served resource";
  EXPECT_FALSE(Exists(path + ".part.meta"));
  std::vector<std::int64_t> starts = RangeStarts(fast);
  std::sort(starts.begin(), starts.end());
  std::vector<std::int64_t> expected;
  for (const Segment& segment : kept) expected.push_back(segment.next());
  EXPECT_EQ(starts, expected);
  for (const auto& request : fast.requests()) EXPECT_EQ(request.header("If-Range"), kEtag);
}

// A resource changed since the stop is fetched from its start on one connection.
TEST(SegmentedDownloads, AResumeOfAChangedResourceStartsOver) {
  const std::string first = test::RandomBytes(kSize, 14);
  const std::string second = test::RandomBytes(kSize, 15);
  MediaServer slow(Paced(first, 512 * 1024));
  test::TempDir dir;
  const std::string path = dir.file("视频.mp4");
  RunJobs({test::WorkVideoJob(slow.url("/v"), path)}, 4, 300ms);
  ASSERT_FALSE(LoadPartSegments(path).empty());

  MediaServer changed([&](const RecordedRequest& request, int) {
    return MediaServer::Serve(second, request, "video/mp4", "\"e2\"");
  });
  const JobRun resumed = RunJobs({test::WorkVideoJob(changed.url("/v"), path)}, 4).front();
  EXPECT_EQ(resumed.result.end, DownloadEnd::Completed) << resumed.result.error;
  EXPECT_TRUE(test::ReadBytes(path) == second) << "the file is not the changed resource";
  EXPECT_FALSE(Exists(path + ".part.meta"));
}

// Files that gain nothing from several connections get one: below the minimum size (the
// real one of 16 MB here), or from a server that ignores ranges.
TEST(SegmentedDownloads, OneConnectionWhenSegmentsCannotHelp) {
  constexpr std::int64_t kRealMinimum = SegmentRule::kDefaultMinimumBytes;
  const std::string justBelow = test::RandomBytes(kRealMinimum - 1, 16);
  const std::string atMinimum = test::RandomBytes(kRealMinimum, 17);
  const std::string small = test::RandomBytes(kSize, 18);
  struct Case {
    const char* name;
    const std::string& resource;
    bool ranges;
    std::int64_t minimum;
    bool segmented;
  };
  const std::vector<Case> cases{
      {"just below 16 MB", justBelow, true, kRealMinimum, false},
      {"16 MB", atMinimum, true, kRealMinimum, true},
      {"no ranges", small, false, kMinimum, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MediaServer server([&](const RecordedRequest& request, int) {
      RecordedRequest asked = request;
      if (!c.ranges) {
        std::erase_if(asked.headerLines,
                      [](const std::string& line) { return line.starts_with("Range"); });
      }
      MediaAnswer answer = MediaServer::Serve(c.resource, asked);
      if (!c.ranges) std::erase(answer.headerLines, std::string("Accept-Ranges: bytes"));
      answer.bytesPerSecond = 16 * 1024 * 1024;
      return answer;
    });
    test::TempDir dir;
    const std::string path = dir.file("视频.mp4");
    const JobRun run = RunJobs({test::WorkVideoJob(server.url("/v"), path)}, 4, std::nullopt, c.minimum).front();
    EXPECT_EQ(run.result.end, DownloadEnd::Completed) << run.result.error;
    EXPECT_EQ(run.result.error, "");
    EXPECT_TRUE(test::ReadBytes(path) == c.resource) << "the file is not the served resource";
    if (c.segmented) {
      EXPECT_GE(server.mostAtOnce(), 2);
    } else {
      EXPECT_EQ(server.mostAtOnce(), 1);
      EXPECT_EQ(server.requestCount("GET"), 1);
    }
  }
}

// Files from one server share 8 connections: two files of 8 segments each never open more,
// and the one started second still completes.
TEST(SegmentedDownloads, NeverMoreThanEightConnectionsToOneServer) {
  const std::string resource = test::RandomBytes(kSize, 19);
  MediaServer server(Paced(resource, 2 * 1024 * 1024));
  test::TempDir dir;
  std::vector<DownloadJob> jobs;
  for (int i = 0; i < 3; ++i) {
    DownloadJob job = test::WorkVideoJob(server.url("/v" + std::to_string(i)), dir.file(std::to_string(i)));
    job.workId.clear();
    jobs.push_back(job);
  }
  const std::vector<JobRun> runs = RunJobs(jobs, 8);
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].result.end, DownloadEnd::Completed) << runs[i].result.error;
    EXPECT_TRUE(test::ReadBytes(jobs[i].path) == resource) << i;
  }
  EXPECT_LE(server.mostAtOnce(), DownloadEngine::kMostConnections);
  EXPECT_GE(server.mostAtOnce(), 2);
}

TEST(SegmentPlan, SplitsEvenlyAndHandsOutEveryByteOnce) {
  const std::int64_t mib = 1024 * 1024;
  struct Case {
    std::int64_t from, length;
    int count;
    size_t pieces;
  };
  for (const Case& c : std::vector<Case>{{0, 64 * mib, 4, 4},
                                         {0, 64 * mib + 3, 8, 8},
                                         {10 * mib, 11 * mib, 8, 4},  // pieces of 256 KiB
                                         {0, 100, 4, 1},
                                         {0, 64 * mib, 0, 1},
                                         {5, 5, 4, 0}}) {
    SCOPED_TRACE(c.length);
    const SegmentPlan plan = SegmentPlan::Even(c.from, c.length, c.count);
    const auto segments = plan.unfinished();
    ASSERT_EQ(segments.size(), c.pieces);
    std::int64_t next = c.from;
    for (const Segment& segment : segments) {
      EXPECT_EQ(segment.first, next);
      next = segment.last + 1;
    }
    EXPECT_EQ(next, c.pieces == 0 ? c.from : c.length);
    EXPECT_EQ(plan.missingBytes(), c.length - c.from);
  }
}

TEST(SegmentPlan, AConnectionWithoutWorkTakesHalfOfTheLargestRangeLeft) {
  const std::int64_t mib = 1024 * 1024;
  SegmentPlan plan({{0, 16 * mib - 1, 0}, {16 * mib, 32 * mib - 1, 0}});
  const auto a = plan.claim();
  const auto b = plan.claim();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(plan.take(*a, 16 * mib), 16 * mib);  // a is done
  EXPECT_EQ(plan.take(*b, 4 * mib), 4 * mib);

  // The back half of the 12 MiB b still misses goes to a new range; b stops before it.
  const auto stolen = plan.claim();
  ASSERT_TRUE(stolen);
  EXPECT_EQ(plan.segment(*stolen).first, 26 * mib);
  EXPECT_EQ(plan.segment(*stolen).last, 32 * mib - 1);
  EXPECT_EQ(plan.segment(*b).last, 26 * mib - 1);
  EXPECT_EQ(plan.take(*b, 8 * mib), 6 * mib);  // bytes past the split are not its own

  // A range below two least halves is not split; a released one is claimed again.
  const std::int64_t leaving = 6 * mib - 2 * SegmentPlan::kLeastTakenHalf + 1;
  EXPECT_EQ(plan.take(*stolen, leaving), leaving);
  EXPECT_FALSE(plan.claim());
  plan.release(*stolen);
  EXPECT_EQ(plan.claim(), stolen);
  EXPECT_EQ(plan.missingBytes(), 2 * SegmentPlan::kLeastTakenHalf - 1);
  EXPECT_EQ(plan.unfinished().size(), 1u);
}

TEST(PartFacts, KeepTheMissingRangesOfASegmentedFile) {
  const ResourceIdentity facts{kSize, kEtag, ""};
  const std::vector<Segment> segments{{0, 99, 40}, {100, 199, 0}, {200, 299, 99}};
  const std::string text = FormatPartFacts(facts, segments);
  EXPECT_EQ(ReadPartFacts(text).length, kSize);
  EXPECT_EQ(ReadPartFacts(text).etag, kEtag);
  const auto back = ReadPartSegments(text);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[2].first, 200);
  EXPECT_EQ(back[2].last, 299);
  EXPECT_EQ(back[2].done, 99);

  // Malformed lines are left out, good ones kept.
  const auto read = ReadPartSegments(
      "length=300\nsegment=0-99:40\r\nsegment=5-4:0\nsegment=0-9:11\nsegment=a-9:0\n"
      "segment=10-19\nsegment=-1-9:0\nsegment=100-109:3");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].done, 40);
  EXPECT_EQ(read[1].first, 100);
  EXPECT_TRUE(ReadPartSegments(FormatPartFacts(facts)).empty());
}

// Ranges are kept in file order without overlapping; one that does not start after the
// range before it, or that reaches the largest offset (one byte more than can be
// counted), is left out, so the bytes still missing never count past a file's size.
TEST(PartFacts, MissingRangesAreReadInFileOrderBelowTheLargestOffset) {
  constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
  const std::string nearLargest = std::to_string(kLargest - 1);
  EXPECT_TRUE(ReadPartSegments("segment=0-" + std::to_string(kLargest) + ":0\n").empty());
  const auto read =
      ReadPartSegments("segment=100-199:0\nsegment=0-99:0\nsegment=150-299:0\nsegment=200-" +
                       nearLargest + ":1\nsegment=0-" + nearLargest + ":0\n");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].first, 100);
  EXPECT_EQ(read[1].first, 200);
  EXPECT_EQ(SegmentPlan(read).missingBytes(), kLargest - 101);
}

}  // namespace
}  // namespace shiliu
