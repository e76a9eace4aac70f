/*
 * Tests DownloadEngine against a local MediaServer whose answers each test scripts: limits on
 * concurrent transfers, progress pacing, resuming a cut transfer with a Range header, and retries
 * on 503. It also covers Retry-After on 429, a final 404, cancelling, and skipping files already
 * complete. Further tests cover the record that ties a workId to a file saved earlier, and
 * extensions taken from the served type. Heard gathers every listener callback by row under a
 * mutex, and tests read it only after waitIdle or a bounded poll. Each test builds its own server,
 * temporary folder and engine.
 */
#include "download/download_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/bytes_on_disk.h"
#include "support/media_server.h"
#include "support/temp_dir.h"

namespace shiliu {
namespace {

using namespace std::chrono_literals;
using test::MediaAnswer;
using test::MediaServer;
using test::RecordedRequest;
using Clock = std::chrono::steady_clock;

// Short waits between attempts keep the retry tests fast; the waits themselves are
// checked in retry_policy_test.
RetryPolicy QuickRetries() { return RetryPolicy{{50ms, 50ms, 50ms}}; }

// Everything the listener heard, by row.
class Heard {
 public:
  // Both callbacks capture this, so a Heard must outlive every engine given its listener, which is
  // why each test declares it before the engine. Progress is stamped on arrival so pacing can be
  // checked from the gaps.
  DownloadListener listener() {
    return {[this](const DownloadJob& job, const DownloadProgressEvent& event) {
              std::lock_guard lock(m_mutex);
              m_progress[job.row].push_back({Clock::now(), event});
            },
            [this](const DownloadJob& job, const DownloadResult& result) {
              std::lock_guard lock(m_mutex);
              m_results[job.row].push_back(result);
            }};
  }
  // Returns a copy taken under the lock; operator[] adds an empty entry for a row never heard.
  std::vector<DownloadResult> results(int row) {
    std::lock_guard lock(m_mutex);
    return m_results[row];
  }
  // Asserts that exactly one result arrived for the row. On none it returns a default result, so
  // the caller's checks fail instead of reading past an empty vector.
  DownloadResult only(int row) {
    const auto all = results(row);
    EXPECT_EQ(all.size(), 1u) << "row " << row;
    return all.empty() ? DownloadResult{} : all.front();
  }
  std::vector<std::pair<Clock::time_point, DownloadProgressEvent>> progress(int row) {
    std::lock_guard lock(m_mutex);
    return m_progress[row];
  }

 private:
  std::mutex m_mutex;
  std::map<int, std::vector<DownloadResult>> m_results;
  std::map<int, std::vector<std::pair<Clock::time_point, DownloadProgressEvent>>> m_progress;
};

// Row defaults to 0, and Heard keys everything by row, so a test with several jobs gives each a
// distinct row.
DownloadJob Job(const std::string& url, const std::string& path, int row = 0) {
  DownloadJob job;
  job.url = url;
  job.path = path;
  job.kind = "视频";
  job.row = row;
  return job;
}

// Six jobs go to one host. The test expects the engine to run three at once overall but only two
// per server, so the server sees at most two together.
TEST(DownloadEngine, RunsAFixedNumberAtOnceAndAtMostTwoPerServer) {
  const std::string resource = test::RandomBytes(1000);
  MediaServer server([&](const RecordedRequest& request, int) {
    MediaAnswer answer = MediaServer::Serve(resource, request);
    // The 300 ms delay holds each request open long enough for overlaps to be counted.
    answer.delay = 300ms;
    return answer;
  });
  test::TempDir dir;
  Heard heard;
  {
    // Each engine lives in its own block, so it is destroyed before the next phase starts.
    DownloadEngine engine(QuickRetries());
    for (int row = 0; row < 6; ++row) {
      engine.add(Job(server.url("/v" + std::to_string(row)), dir.file(std::to_string(row)), row),
                 heard.listener());
    }
    ASSERT_TRUE(engine.waitIdle(10s));
  }
  EXPECT_EQ(server.mostAtOnce(), 2);  // one server: two at once although three may run

  MediaServer second([&](const RecordedRequest& request, int) {
    MediaAnswer answer = MediaServer::Serve(resource, request);
    answer.delay = 300ms;
    return answer;
  });
  {
    DownloadEngine engine(QuickRetries());
    for (int row = 10; row < 16; ++row) {
      // Two host names for one server: the engine sees two servers.
      const std::string path = "/v" + std::to_string(row);
      // Even rows use one host name and odd rows the other, three jobs each. The per-server cap
      // would then allow four together, so the peak of 3 shows the overall cap.
      const std::string url = row % 2 == 0 ? second.url(path) : second.otherHostUrl(path);
      engine.add(Job(url, dir.file(std::to_string(row)), row), heard.listener());
    }
    ASSERT_TRUE(engine.waitIdle(10s));
  }
  EXPECT_EQ(second.mostAtOnce(), 3);
  // Checks the first and last row of each phase.
  for (int row : {0, 5, 10, 15}) {
    EXPECT_EQ(heard.only(row).end, DownloadEnd::Completed) << row;
    EXPECT_EQ(test::ReadBytes(dir.file(std::to_string(row))), resource);
  }
}

TEST(DownloadEngine, ProgressIsMonotonicPacedAndEndsAtTheSize) {
  const std::string resource = test::RandomBytes(600 * 1024);
  MediaServer server([&](const RecordedRequest& request, int) {
    MediaAnswer answer = MediaServer::Serve(resource, request);
    // 600 KiB at 400 KiB/s takes about 1.5 s, long enough for several paced events.
    answer.bytesPerSecond = 400 * 1024;  // about 1.5 s
    return answer;
  });
  test::TempDir dir;
  Heard heard;
  DownloadEngine engine;
  const auto start = Clock::now();
  engine.add(Job(server.url("/v"), dir.file("v.mp4")), heard.listener());
  ASSERT_TRUE(engine.waitIdle(10s));
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  const auto events = heard.progress(0);
  ASSERT_GE(events.size(), 3u);
  // Four a second, and the closing event on top.
  EXPECT_LE(static_cast<double>(events.size()), seconds * 4 + 2);
  // Byte counts never fall, and every gap except the last is at least 240 ms. The closing event
  // may follow its predecessor sooner.
  for (size_t i = 1; i < events.size(); ++i) {
    EXPECT_GE(events[i].second.bytes, events[i - 1].second.bytes);
    if (i + 1 < events.size()) {
      EXPECT_GE(events[i].first - events[i - 1].first, 240ms);
    }
  }
  const auto size = static_cast<std::int64_t>(resource.size());
  EXPECT_EQ(events.back().second.bytes, size);
  EXPECT_EQ(events.back().second.total, size);
  EXPECT_EQ(events[1].second.total, size);
  // These bounds bracket the served pace of 400 KiB/s with slack for timing.
  EXPECT_GT(events[1].second.bytesPerSecond, 100 * 1024);
  EXPECT_LT(events[1].second.bytesPerSecond, 1000 * 1024);
}

TEST(DownloadEngine, ACutTransferIsResumedWithTheRightRange) {
  const std::string resource = test::RandomBytes(300 * 1024);
  MediaServer server([&](const RecordedRequest& request, int index) {
    MediaAnswer answer = MediaServer::Serve(resource, request);
    // Only the first answer is cut, after 100 × 1024 = 102400 bytes, so the retry must ask from
    // exactly that offset.
    if (index == 0) answer.cutAfter = 100 * 1024;
    return answer;
  });
  test::TempDir dir;
  Heard heard;
  DownloadEngine engine(QuickRetries());
  engine.add(Job(server.url("/v"), dir.file("v.mp4")), heard.listener());
  ASSERT_TRUE(engine.waitIdle(10s));

  const DownloadResult result = heard.only(0);
  EXPECT_EQ(result.end, DownloadEnd::Completed) << result.error;
  EXPECT_EQ(result.attempts, 2);
  EXPECT_EQ(test::ReadBytes(dir.file("v.mp4")), resource);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].header("Range"), "bytes=0-");
  EXPECT_EQ(requests[1].header("Range"), "bytes=102400-");
}

// The server always answers 503. The expected four attempts are the first try plus one retry for
// each of the three waits in QuickRetries, and no file is left under the target name.
TEST(DownloadEngine, ServerErrorsAreRetriedThreeTimesThenFail) {
  MediaServer server([](const RecordedRequest&, int) {
    MediaAnswer answer;
    answer.status = 503;
    answer.body = "busy";
    return answer;
  });
  test::TempDir dir;
  Heard heard;
  DownloadEngine engine(QuickRetries());
  engine.add(Job(server.url("/v"), dir.file("v.mp4")), heard.listener());
  ASSERT_TRUE(engine.waitIdle(10s));
  const DownloadResult result = heard.only(0);
  EXPECT_EQ(result.end, DownloadEnd::Failed);
  EXPECT_EQ(result.status, 503);
  EXPECT_EQ(result.attempts, 4);
  EXPECT_EQ(server.requestCount("GET"), 4);
  EXPECT_FALSE(std::filesystem::exists(dir.file("v.mp4")));
}

TEST(DownloadEngine, TooManyRequestsWaitsForRetryAfter) {
  const std::string resource = test::RandomBytes(2000);
  std::vector<Clock::time_point> arrivals;
  std::mutex mutex;
  MediaServer server([&](const RecordedRequest& request, int index) {
    std::lock_guard lock(mutex);
    arrivals.push_back(Clock::now());
    if (index > 0) return MediaServer::Serve(resource, request);
    MediaAnswer answer;
    answer.status = 429;
    answer.headerLines = {"Retry-After: 1"};
    return answer;
  });
  test::TempDir dir;
  Heard heard;
  DownloadEngine engine(QuickRetries());
  engine.add(Job(server.url("/v"), dir.file("v.mp4")), heard.listener());
  ASSERT_TRUE(engine.waitIdle(10s));
  EXPECT_EQ(heard.only(0).end, DownloadEnd::Completed);
  ASSERT_EQ(arrivals.size(), 2u);
  // Retry-After: 1 asks for one second; the 950 ms bound leaves timing slack.
  EXPECT_GE(arrivals[1] - arrivals[0], 950ms);  // not the policy's 50 ms
  EXPECT_EQ(test::ReadBytes(dir.file("v.mp4")), resource);
}

// A 404 is tried once. The configured headers are sent as given, while the error text must not
// contain the cookie's value.
TEST(DownloadEngine, NotFoundIsFinalAndNoHeaderValueShows) {
  MediaServer server([](const RecordedRequest&, int) {
    MediaAnswer answer;
    answer.status = 404;
    answer.body = "gone";
    return answer;
  });
  test::TempDir dir;
  Heard heard;
  DownloadEngine engine(QuickRetries());
  DownloadJob job = Job(server.url("/v"), dir.file("v.mp4"));
  job.headerLines = {"Referer: https://www.bilibili.com/", "Cookie: SESSDATA=secret-value"};
  engine.add(job, heard.listener());
  ASSERT_TRUE(engine.waitIdle(10s));
  const DownloadResult result = heard.only(0);
  EXPECT_EQ(result.end, DownloadEnd::Failed);
  EXPECT_EQ(result.status, 404);
  EXPECT_EQ(server.requestCount("GET"), 1);
  EXPECT_EQ(result.error.find("secret"), std::string::npos) << result.error;
  EXPECT_EQ(server.requests()[0].header("Cookie"), "SESSDATA=secret-value");
  EXPECT_EQ(server.requests()[0].header("Referer"), "https://www.bilibili.com/");
}

TEST(DownloadEngine, CancelKeepsThePartialFileAndALaterRunCompletesIt) {
  const std::string resource = test::RandomBytes(400 * 1024);
  MediaServer server([&](const RecordedRequest& request, int) {
    MediaAnswer answer = MediaServer::Serve(resource, request);
    // 400 KiB at 200 KiB/s takes about two seconds, so the first job is still running when it is
    // cancelled.
    answer.bytesPerSecond = 200 * 1024;
    return answer;
  });
  test::TempDir dir;
  const std::string path = dir.file("v.mp4");
  Heard heard;
  DownloadEngine engine(QuickRetries());
  const DownloadJobId id = engine.add(Job(server.url("/v"), path), heard.listener());
  engine.add(Job(server.url("/w"), dir.file("w.mp4"), 1), heard.listener());
  // With a cap of two per server, this third job is still queued when cancelAll runs.
  engine.add(Job(server.url("/x"), dir.file("x.mp4"), 2), heard.listener());  // waits
  // At 200 KiB/s, about 140 KiB of the first job has arrived by now.
  std::this_thread::sleep_for(700ms);
  const auto cancelled = Clock::now();
  engine.cancel(id);
  while (heard.results(0).empty() && Clock::now() - cancelled < 2s)
    std::this_thread::sleep_for(5ms);
  EXPECT_LT(Clock::now() - cancelled, 300ms);
  EXPECT_EQ(heard.only(0).end, DownloadEnd::Cancelled);
  engine.cancelAll();
  ASSERT_TRUE(engine.waitIdle(1s));
  EXPECT_EQ(heard.only(1).end, DownloadEnd::Cancelled);
  EXPECT_EQ(heard.only(2).end, DownloadEnd::Cancelled);

  // Only the partial file is there: nothing half done carries the video's name.
  EXPECT_FALSE(std::filesystem::exists(path));
  // The kept partial file must be a true prefix of the resource, shorter than the whole, for the
  // later resume to be correct.
  const auto kept = static_cast<std::int64_t>(std::filesystem::file_size(path + ".part"));
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, static_cast<std::int64_t>(resource.size()));
  EXPECT_EQ(test::ReadBytes(path + ".part"), resource.substr(0, static_cast<size_t>(kept)));

  // A separate engine resumes from the same .part file, asks for bytes from the kept size onward,
  // and removes both .part and .part.meta once it completes.
  DownloadEngine later;
  later.add(Job(server.url("/v"), path, 3), heard.listener());
  ASSERT_TRUE(later.waitIdle(10s));
  EXPECT_EQ(heard.only(3).end, DownloadEnd::Completed);
  EXPECT_EQ(test::ReadBytes(path), resource);
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  EXPECT_FALSE(std::filesystem::exists(path + ".part.meta"));
  EXPECT_EQ(server.requests().back().header("Range"), "bytes=" + std::to_string(kept) + "-");
}

TEST(DownloadEngine, CancelAllReturnsAtOnceAndEndsStalledTransfers) {
  MediaServer server([](const RecordedRequest&, int) {
    MediaAnswer answer;
    // The 30 s delay means no request is answered, so only cancelling can end these transfers.
    answer.delay = 30s;  // never answers within the test
    return answer;
  });
  test::TempDir dir;
  Heard heard;
  auto engine = std::make_unique<DownloadEngine>();
  for (int row = 0; row < 4; ++row) {
    engine->add(Job(server.url("/v"), dir.file(std::to_string(row)), row), heard.listener());
  }
  std::this_thread::sleep_for(300ms);
  const auto start = Clock::now();
  // The engine must return from cancelAll within 100 ms, be idle within 500 ms, and be destroyed
  // within 600 ms of the call, even with all four transfers stalled.
  engine->cancelAll();
  EXPECT_LT(Clock::now() - start, 100ms);
  EXPECT_TRUE(engine->waitIdle(500ms));
  engine.reset();
  EXPECT_LT(Clock::now() - start, 600ms);
  for (int row = 0; row < 4; ++row) EXPECT_EQ(heard.only(row).end, DownloadEnd::Cancelled);
}

TEST(DownloadEngine, ACompleteFileIsPresentWithoutAnyBodyRequest) {
  const std::string resource = test::RandomBytes(5000);
  MediaServer server(
      [&](const RecordedRequest& request, int) { return MediaServer::Serve(resource, request); });
  test::TempDir dir;
  const std::string path = dir.file("3_第三集.mp4");
  // The file already holds the exact resource. A single HEAD is expected to show it complete, with
  // no GET, and the closing progress event reports its 5000 bytes.
  std::ofstream(path, std::ios::binary) << resource;
  Heard heard;
  DownloadEngine engine;
  engine.add(Job(server.url("/v"), path), heard.listener());
  ASSERT_TRUE(engine.waitIdle(10s));
  const DownloadResult result = heard.only(0);
  EXPECT_EQ(result.end, DownloadEnd::AlreadyPresent);
  // AlreadyPresent counts as success.
  EXPECT_TRUE(result.succeeded());
  EXPECT_EQ(server.requestCount("HEAD"), 1);
  EXPECT_EQ(server.requestCount("GET"), 0);
  EXPECT_EQ(heard.progress(0).back().second.bytes, 5000);
}

TEST(DownloadEngine, TheRecordFindsTheStampedFileOfAnEarlierRun) {
  const std::string resource = test::RandomBytes(5000);
  MediaServer server(
      [&](const RecordedRequest& request, int) { return MediaServer::Serve(resource, request); });
  test::TempDir dir;
  Heard heard;
  DownloadEngine engine;
  // Each run uses the shared workId "7301" and a differently stamped file name.
  auto run = [&](const std::string& name, int row) {
    DownloadJob job = Job(server.url("/v"), dir.file(name), row);
    job.workId = "7301";
    engine.add(job, heard.listener());
    EXPECT_TRUE(engine.waitIdle(10s));
    return heard.only(row);
  };

  EXPECT_EQ(run("标题_1700000000001.mp4", 0).end, DownloadEnd::Completed);
  // The second run finds the first run's file through the record. It reports that path, creates no
  // file of its own and sends no second GET.
  const DownloadResult again = run("标题_1700000000002.mp4", 1);
  EXPECT_EQ(again.end, DownloadEnd::AlreadyPresent);
  EXPECT_EQ(again.path, dir.file("标题_1700000000001.mp4"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("标题_1700000000002.mp4")));
  EXPECT_EQ(server.requestCount("GET"), 1);

  // Once the recorded file is gone, the next run downloads afresh under its own name.
  std::filesystem::remove(dir.file("标题_1700000000001.mp4"));
  const DownloadResult fresh = run("标题_1700000000003.mp4", 2);
  EXPECT_EQ(fresh.end, DownloadEnd::Completed);
  EXPECT_EQ(test::ReadBytes(dir.file("标题_1700000000003.mp4")), resource);
}

TEST(DownloadEngine, TheRecordResumesAStampedPartialFile) {
  const std::string resource = test::RandomBytes(400 * 1024);
  MediaServer server([&](const RecordedRequest& request, int) {
    MediaAnswer answer = MediaServer::Serve(resource, request);
    answer.bytesPerSecond = 400 * 1024;
    return answer;
  });
  test::TempDir dir;
  Heard heard;
  DownloadEngine engine;
  DownloadJob first = Job(server.url("/v"), dir.file("标题_1700000000001.mp4"), 0);
  first.workId = "7301";
  const DownloadJobId id = engine.add(first, heard.listener());
  // At 400 KiB/s, cancelling after 400 ms leaves roughly 160 KiB of the 400 KiB in the .part file.
  std::this_thread::sleep_for(400ms);
  engine.cancel(id);
  ASSERT_TRUE(engine.waitIdle(2s));
  const auto kept = std::filesystem::file_size(dir.file("标题_1700000000001.mp4.part"));
  ASSERT_GT(kept, 0u);

  // The same workId under a new name resumes the earlier partial file. The finished file keeps the
  // first name, and the request range starts at the kept size.
  DownloadJob second = Job(server.url("/v"), dir.file("标题_1700000000002.mp4"), 1);
  second.workId = "7301";
  engine.add(second, heard.listener());
  ASSERT_TRUE(engine.waitIdle(10s));
  EXPECT_EQ(heard.only(1).end, DownloadEnd::Completed);
  EXPECT_EQ(heard.only(1).path, dir.file("标题_1700000000001.mp4"));
  EXPECT_EQ(test::ReadBytes(dir.file("标题_1700000000001.mp4")), resource);
  EXPECT_FALSE(std::filesystem::exists(dir.file("标题_1700000000002.mp4")));
  EXPECT_EQ(server.requests().back().header("Range"), "bytes=" + std::to_string(kept) + "-");
}

TEST(DownloadEngine, ExtensionFollowsTheServedType) {
  MediaServer server([](const RecordedRequest& request, int) {
    const bool webp = request.target() == "/webp";
    return MediaServer::Serve("picture", request, webp ? "image/webp" : "application/octet-stream");
  });
  test::TempDir dir;
  Heard heard;
  DownloadEngine engine;
  for (const auto& [row, target] : {std::pair{0, "/webp"}, std::pair{1, "/other"}}) {
    DownloadJob job =
        Job(server.url(target), dir.file("a_" + std::to_string(row + 1) + ".jpg"), row);
    // With extensionFromType, image/webp replaces the .jpg extension with .webp, while
    // application/octet-stream leaves .jpg as given.
    job.extensionFromType = true;
    engine.add(job, heard.listener());
  }
  ASSERT_TRUE(engine.waitIdle(10s));
  EXPECT_EQ(heard.only(0).path, dir.file("a_1.webp"));
  EXPECT_EQ(test::ReadBytes(dir.file("a_1.webp")), "picture");
  EXPECT_EQ(heard.only(1).path, dir.file("a_2.jpg"));
  EXPECT_EQ(test::ReadBytes(dir.file("a_2.jpg")), "picture");
}

}  // namespace
}  // namespace shiliu
