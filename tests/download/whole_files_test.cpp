// A download continues only the same bytes, names a file only when it is whole, cannot
// get stuck on a resume the server will not give, and keeps one writer per file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "download/download_engine.h"
#include "download/download_record.h"
#include "download/partial_file.h"
#include "app/bytes_on_disk.h"
#include "download/work_job.h"
#include "support/media_server.h"
#include "support/temp_dir.h"

namespace shiliu {
namespace {

using namespace std::chrono_literals;
using test::MediaAnswer;
using test::MediaServer;
using test::RecordedRequest;

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// A missing or non-bytes Range counts as start 0, so a request without a range and bytes=0- look
// alike to the handlers.
std::int64_t RangeStart(const RecordedRequest& request) {
  const auto range = request.header("Range");
  return range && range->starts_with("bytes=") ? std::stoll(range->substr(6)) : 0;
}

// Builds an answer with only the given status, body and header lines, used where the server has to
// answer against the request.
MediaAnswer Answer(int status, std::string body, std::vector<std::string> headerLines) {
  MediaAnswer answer;
  answer.status = status;
  answer.body = std::move(body);
  answer.headerLines = std::move(headerLines);
  return answer;
}

// Runs one job to its end on an engine of its own and gives its result.
DownloadResult RunOne(DownloadJob job, RetryPolicy policy = RetryPolicy{{20ms, 20ms, 20ms}}) {
  // The completion listener copies the result; if waitIdle times out, the failure is recorded and
  // whatever result was set is still returned.
  DownloadResult result;
  DownloadEngine engine(policy);
  engine.add(std::move(job), {{}, [&](const DownloadJob&, const DownloadResult& r) { result = r; }});
  EXPECT_TRUE(engine.waitIdle(20s));
  return result;
}

constexpr size_t kSize = 200 * 1024;
// Media servers of both sites send a quoted hex digest as ETag beside Last-Modified; the
// two versions of a resource below carry two such tags.
constexpr char kFirstTag[] = "\"5d41402abc4b2a76b9719d911017c592\"";
constexpr char kOtherTag[] = "\"7d793037a0760186574b0282f2f435e7\"";
// The first run's cut point; the second run's resume must ask from byte 51200.
constexpr std::int64_t kCut = 50 * 1024;

// The first version of the resource is cut off after kCut bytes (no retries), leaving a
// partial file; then the server serves whatever the case says, and a second run must end
// with exactly the bytes it served last.
TEST(WholeFiles, AResumeContinuesOnlyTheSameBytes) {
  // first is cut on the first run; sameSizeOther keeps the length so only the validator tells it
  // apart, while longer changes only the length.
  const std::string first = test::RandomBytes(kSize, 1);
  const std::string sameSizeOther = test::RandomBytes(kSize, 2);
  const std::string longer = test::RandomBytes(kSize + 777, 3);
  using Handler = std::function<MediaAnswer(const RecordedRequest&)>;
  struct Case {
    const char* name;
    const std::string& last;
    Handler serve;
    // Requests in the second run: 1 when the resume answer is used or carries the whole file, 2
    // when the engine must ask again from zero.
    int secondRunRequests;
  };
  const Case cases[] = {
      {"unchanged: the rest is appended", first,
       [&](const RecordedRequest& r) { return MediaServer::Serve(first, r, "video/mp4", kFirstTag); },
       1},
      {"changed ETag, If-Range honoured: the whole new version", sameSizeOther,
       [&](const RecordedRequest& r) {
         // The new tag no longer matches the old If-Range, so the one resume request yields the
         // whole new version.
         return MediaServer::Serve(sameSizeOther, r, "video/mp4", kOtherTag);
       },
       1},
      {"changed ETag, If-Range ignored: restarted", sameSizeOther,
       [&](const RecordedRequest& r) {
         // Without If-Range the server answers the range as if nothing changed, so the engine must
         // notice the new ETag in the answer and fetch again from zero.
         RecordedRequest withoutIfRange = r;
         std::erase_if(withoutIfRange.headerLines,
                       [](const std::string& line) { return line.starts_with("If-Range"); });
         return MediaServer::Serve(sameSizeOther, withoutIfRange, "video/mp4", kOtherTag);
       },
       2},
      {"changed length, no validator: restarted", longer,
       [&](const RecordedRequest& r) { return MediaServer::Serve(longer, r); }, 2},
      {"200 to a range: restarted", sameSizeOther,
       [&](const RecordedRequest&) { return Answer(200, sameSizeOther, {}); }, 1},
      {"416 with another total: restarted", sameSizeOther,
       [&](const RecordedRequest& r) {
         // Only a request from zero is served; the resume gets a 416 whose total of kCut-10
         // differs from the kept length, so the partial file is not taken as finished.
         if (RangeStart(r) == 0) return MediaServer::Serve(sameSizeOther, r);
         return Answer(416, "", {"Content-Range: bytes */" + std::to_string(kCut - 10)});
       },
       2},
      {"206 at another offset: restarted", sameSizeOther,
       [&](const RecordedRequest& r) {
         // The resume is answered from offset 10 instead of kCut; appending that would splice
         // wrong bytes, so the engine restarts from zero.
         if (RangeStart(r) == 0) return MediaServer::Serve(sameSizeOther, r);
         return Answer(206, sameSizeOther.substr(10),
                       {"Content-Range: bytes 10-" + std::to_string(kSize - 1) + "/" +
                        std::to_string(kSize)});
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<bool> secondRun = false;
    MediaServer server([&](const RecordedRequest& request, int) {
      if (secondRun) return c.serve(request);
      // The first run serves the original with an ETag and Last-Modified and cuts every answer
      // after kCut, leaving exactly kCut bytes behind.
      MediaAnswer answer = MediaServer::Serve(first, request, "video/mp4", kFirstTag);
      answer.headerLines.push_back("Last-Modified: Sun, 06 Nov 2026 08:49:37 GMT");
      answer.cutAfter = kCut;
      return answer;
    });
    test::TempDir dir;
    const std::string path = dir.file("标题.mp4");

    // An empty policy allows no retry, so the cut ends the run as Failed.
    const DownloadResult cut = RunOne(test::WorkVideoJob(server.url("/v"), path), RetryPolicy{{}});
    EXPECT_EQ(cut.end, DownloadEnd::Failed);
    EXPECT_FALSE(Exists(path));
    EXPECT_EQ(test::ReadBytes(path + ".part"), first.substr(0, kCut));
    // The first answer's length and ETag are kept beside the partial file for the resume to check.
    const ResourceIdentity kept = LoadPartFacts(path);
    EXPECT_EQ(kept.length, static_cast<std::int64_t>(kSize));
    EXPECT_EQ(kept.etag, kFirstTag);

    secondRun = true;
    const DownloadResult result = RunOne(test::WorkVideoJob(server.url("/v"), path));
    EXPECT_EQ(result.end, DownloadEnd::Completed) << result.error;
    EXPECT_EQ(result.error, "");
    EXPECT_TRUE(test::ReadBytes(path) == c.last) << "the file is not the last served resource";
    EXPECT_FALSE(Exists(path + ".part"));
    EXPECT_FALSE(Exists(path + ".part.meta"));
    const auto requests = server.requests();
    // Request 0 is the cut first run; request 1 is always the resume, from kCut with the first
    // ETag as If-Range.
    ASSERT_EQ(static_cast<int>(requests.size()), 1 + c.secondRunRequests);
    EXPECT_EQ(requests[1].header("Range"), "bytes=" + std::to_string(kCut) + "-");
    EXPECT_EQ(requests[1].header("If-Range"), kFirstTag);
  }
}

TEST(WholeFiles, AResumeTheServerNeverFitsRestartsOnceThenFailsAndLeavesNothing) {
  // Every range is answered from one byte further on, also a fresh request from zero.
  const std::string resource = test::RandomBytes(kSize, 4);
  MediaServer server([&](const RecordedRequest& request, int) {
    const std::int64_t start = RangeStart(request) + 1;
    return Answer(206, resource.substr(static_cast<size_t>(start)),
                  {"Content-Range: bytes " + std::to_string(start) + "-" +
                   std::to_string(kSize - 1) + "/" + std::to_string(kSize)});
  });
  test::TempDir dir;
  const std::string path = dir.file("标题.mp4");
  // A 1000-byte partial file whose facts hold only the length, with no validator, so a resume is
  // tried.
  std::ofstream(path + ".part", std::ios::binary) << resource.substr(0, 1000);
  SavePartFacts(path, {static_cast<std::int64_t>(kSize), "", ""});

  const DownloadResult result = RunOne(test::WorkVideoJob(server.url("/v"), path));

  EXPECT_EQ(result.end, DownloadEnd::Failed);
  // The error names both mismatches, the resume's and the fresh start's.
  EXPECT_NE(result.error.find("续传的位置与文件不符"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("从头下载也不符"), std::string::npos) << result.error;
  ASSERT_EQ(server.requests().size(), 2u);  // the resume, then once from zero; no retries
  EXPECT_EQ(server.requests()[1].header("Range"), "bytes=0-");
  // After the failed restart no partial file or facts remain, and nothing is recorded for the
  // work.
  EXPECT_FALSE(Exists(path));
  EXPECT_FALSE(Exists(path + ".part"));
  EXPECT_FALSE(Exists(path + ".part.meta"));
  EXPECT_EQ(DownloadRecord(dir.path().string() + "/").find("7301", "视频"), std::nullopt);
}

TEST(WholeFiles, APartialFileWithoutReadableFactsStartsOver) {
  // Without its facts neither the partial file's origin nor its holes (a file fetched in
  // segments) are known: continuing it from its size could splice wrong bytes.
  const std::string resource = test::RandomBytes(kSize, 9);
  // Here a single damaged or misplaced range is enough to distrust the whole partial file, since
  // its holes would no longer be fully known.
  const struct {
    const char* name;
    const char* facts;  // nullptr: no facts file
  } cases[] = {
      {"facts missing", nullptr},
      {"a damaged missing range", "length=204800\nsegment=0-99999:0\nsegment=9x-204799:0\n"},
      {"missing ranges out of order", "length=204800\nsegment=100000-204799:0\nsegment=0-99:0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MediaServer server(
        [&](const RecordedRequest& request, int) { return MediaServer::Serve(resource, request); });
    test::TempDir dir;
    const std::string path = dir.file("标题.mp4");
    // 150000 filler bytes that match nothing served, so any splice would fail the comparison
    // below.
    test::WriteBytes(path + ".part", std::string(150000, 'x'));
    if (c.facts != nullptr) test::WriteBytes(path + ".part.meta", c.facts);

    const DownloadResult result = RunOne(test::WorkVideoJob(server.url("/v"), path));

    EXPECT_EQ(result.end, DownloadEnd::Completed) << result.error;
    EXPECT_TRUE(test::ReadBytes(path) == resource);
    // The first request asks from zero, not from the partial file's size.
    EXPECT_EQ(server.requests().front().header("Range"), "bytes=0-");
  }
}

TEST(WholeFiles, AnUnfinishedFileOfAnOlderBuildIsContinuedAsThePartialFile) {
  const std::string resource = test::RandomBytes(kSize, 5);
  MediaServer server(
      [&](const RecordedRequest& request, int) { return MediaServer::Serve(resource, request); });
  test::TempDir dir;
  const std::string path = dir.file("标题.mp4");
  // A file at the final path with no .part and no facts is taken as a partial file of 3000 bytes.
  std::ofstream(path, std::ios::binary) << resource.substr(0, 3000);

  const DownloadResult result = RunOne(test::WorkVideoJob(server.url("/v"), path));

  EXPECT_EQ(result.end, DownloadEnd::Completed) << result.error;
  EXPECT_TRUE(test::ReadBytes(path) == resource);
  EXPECT_EQ(server.requests().back().header("Range"), "bytes=3000-");
  EXPECT_FALSE(Exists(path + ".part"));
}

TEST(WholeFiles, PassingFaultsAreRetriedAndASuccessCarriesNoErrorText) {
  const std::string resource = test::RandomBytes(kSize, 6);
  struct Case {
    const char* name;
    std::function<MediaAnswer(const RecordedRequest&, int)> serve;
  };
  const Case cases[] = {
      {"dropped connection",
       [&](const RecordedRequest& r, int index) {
         MediaAnswer answer = MediaServer::Serve(resource, r);
         // Only the first connection is cut, so the second attempt succeeds.
         if (index == 0) answer.cutAfter = kCut;
         return answer;
       }},
      {"503 with Retry-After as an HTTP date",
       [&](const RecordedRequest& r, int index) {
         if (index > 0) return MediaServer::Serve(resource, r);
         // The first answer is a 503 whose Retry-After is a date rather than a count of seconds.
         return Answer(503, "busy", {"Retry-After: Thu, 01 Jan 1970 00:00:00 GMT"});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MediaServer server(c.serve);
    test::TempDir dir;
    const DownloadResult result = RunOne(test::WorkVideoJob(server.url("/v"), dir.file("v.mp4")));
    EXPECT_EQ(result.end, DownloadEnd::Completed);
    // Exactly one retry in each case, and the failed attempt's error text is cleared on success.
    EXPECT_EQ(result.attempts, 2);
    EXPECT_EQ(result.error, "");
    EXPECT_TRUE(test::ReadBytes(dir.file("v.mp4")) == resource);
  }
}

TEST(WholeFiles, TwoJobsForOneFileNeverWriteAtOnce) {
  const std::string resource = test::RandomBytes(kSize, 7);
  MediaServer server([&](const RecordedRequest& request, int) {
    MediaAnswer answer = MediaServer::Serve(resource, request);
    answer.bytesPerSecond = 1024 * 1024;
    return answer;
  });
  test::TempDir dir;
  std::mutex mutex;
  std::vector<DownloadResult> results;
  DownloadListener listener{{}, [&](const DownloadJob&, const DownloadResult& result) {
                              std::lock_guard lock(mutex);
                              results.push_back(result);
                            }};
  DownloadEngine engine;
  // A double press, and a second window saving the same work under another stamp.
  DownloadJob other = test::WorkVideoJob(server.url("/v"), dir.file("标题_2.mp4"));
  // Two jobs for one path and a third for another path of the same work; only the first downloads.
  engine.add(test::WorkVideoJob(server.url("/v"), dir.file("标题_1.mp4")), listener);
  engine.add(test::WorkVideoJob(server.url("/v"), dir.file("标题_1.mp4")), listener);
  engine.add(other, listener);
  ASSERT_TRUE(engine.waitIdle(20s));

  ASSERT_EQ(results.size(), 3u);
  // Results arrive in order; the later two end AlreadyPresent and point at the first path, even
  // the job that asked for 标题_2.
  EXPECT_EQ(results[0].end, DownloadEnd::Completed);
  for (size_t i = 1; i < results.size(); ++i) {
    EXPECT_EQ(results[i].end, DownloadEnd::AlreadyPresent) << i;
    EXPECT_EQ(results[i].path, dir.file("标题_1.mp4")) << i;
  }
  // One GET serves all three, and the second path is never created.
  EXPECT_EQ(server.requestCount("GET"), 1);
  EXPECT_TRUE(test::ReadBytes(dir.file("标题_1.mp4")) == resource);
  EXPECT_FALSE(Exists(dir.file("标题_2.mp4")));
}

TEST(WholeFiles, AListenerThatThrowsNeitherStopsTheDownloadNorTheEngine) {
  const std::string resource = test::RandomBytes(kSize, 8);
  MediaServer server([&](const RecordedRequest& request, int) {
    MediaAnswer answer = MediaServer::Serve(resource, request);
    answer.bytesPerSecond = 400 * 1024;
    return answer;
  });
  test::TempDir dir;
  std::atomic<int> finished = 0;
  DownloadEngine engine;
  // One job at a time, so b starts only after a's listeners have thrown.
  engine.setMaxRunning(1);
  auto throwing = [&](const DownloadJob&, const DownloadResult&) {
    // Counting before the throw shows the listener was called for both jobs.
    ++finished;
    throw std::runtime_error("listener fault");
  };
  // a's progress listener throws on every event as well.
  engine.add(test::WorkVideoJob(server.url("/a"), dir.file("a.mp4")),
             {[](const DownloadJob&, const DownloadProgressEvent&) {
                throw std::runtime_error("listener fault");
              },
              throwing});
  DownloadJob next = test::WorkVideoJob(server.url("/b"), dir.file("b.mp4"));
  // A work id of its own keeps b from being taken for the same work as a.
  next.workId = "7302";
  engine.add(next, {{}, throwing});
  ASSERT_TRUE(engine.waitIdle(10s));
  EXPECT_EQ(finished, 2);
  // Nothing is left queued or running after the throws.
  EXPECT_EQ(engine.unfinished(), 0);
  EXPECT_TRUE(test::ReadBytes(dir.file("a.mp4")) == resource);
  EXPECT_TRUE(test::ReadBytes(dir.file("b.mp4")) == resource);
}

TEST(PartFacts, ReadBackWhatWasWrittenAndIgnoreWhatTheyDoNotKnow) {
  const ResourceIdentity full{123456, "\"abc\"", "Sun, 06 Nov 2026 08:49:37 GMT"};
  const ResourceIdentity back = ReadPartFacts(FormatPartFacts(full));
  EXPECT_EQ(back.length, full.length);
  EXPECT_EQ(back.etag, full.etag);
  EXPECT_EQ(back.lastModified, full.lastModified);
  const struct {
    const char* text;
    std::optional<std::int64_t> length;
    const char* etag;
  } cases[] = {
      {"", std::nullopt, ""},
      {"length=-5\netag=W/\"x\"\r\n", std::nullopt, "W/\"x\""},
      {"length=99999999999999999999\n", std::nullopt, ""},
      {"size=5\nlength=7 \n", std::nullopt, ""},
      {"length=42", 42, ""},
  };
  // A negative length is dropped while the ETag on the same text is kept with its carriage return
  // stripped; a length past the 64-bit range or with a trailing space is dropped, unknown keys are
  // ignored, and a last line needs no line break.
  for (const auto& c : cases) {
    const ResourceIdentity read = ReadPartFacts(c.text);
    EXPECT_EQ(read.length, c.length) << c.text;
    EXPECT_EQ(read.etag, c.etag) << c.text;
  }
  // A value that would break the line format is not kept.
  EXPECT_EQ(FormatPartFacts({std::nullopt, "\"a\"\nlength=1", ""}), "");
}

}  // namespace
}  // namespace shiliu
