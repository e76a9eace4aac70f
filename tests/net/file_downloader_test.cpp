/*
 * Tests FileDownloader::DownloadFile against local servers whose answers each test scripts, then
 * checks the file on disk, the DownloadOutcome fields and the requests the server recorded.
 * RangeStart and ServeRange let a scripted server answer "Range: bytes=N-" requests, so tests can
 * resume an existing file, restart it, finish it with 416 or follow short partial answers.
 * UnreachableUrl and ClosingListener cause connection faults on 127.0.0.1. Each test works in its
 * own TempDir, so the files it checks come only from its own calls.
 */
#include "net/file_downloader.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/bytes_on_disk.h"
#include "support/deflate_bytes.h"
#include "support/raw_http_server.h"
#include "support/temp_dir.h"
#include "support/test_ca.h"
#include "support/test_server.h"

namespace shiliu {
namespace {

using test::RawHttpServer;
using test::RawResponse;
using test::RecordedRequest;

// The offset N of "Range: bytes=N-", or -1 without a range.
long long RangeStart(const RecordedRequest& request) {
  const auto range = request.header("Range");
  if (!range || !range->starts_with("bytes=")) return -1;
  // substr(6) skips "bytes=", and stoll stops at the "-", so "bytes=1000-" gives 1000.
  return std::stoll(range->substr(6));
}

// Answers ranges the way common servers do: 206 with the rest, 416 past the end.
RawResponse ServeRange(const std::string& resource, const RecordedRequest& request) {
  // A request without Range (-1) is served from offset 0, as if it had asked for "bytes=0-".
  const long long start = std::max(RangeStart(request), 0LL);
  const auto size = static_cast<long long>(resource.size());
  // A start at or past the end gets 416: a 1000-byte resource asked for "bytes=1000-" is already
  // complete.
  if (start >= size) {
    return {RawHttpServer::Reply(416, "<html>416</html>",
                                 {"Content-Range: bytes */" + std::to_string(size)})};
  }
  // For 3000 bytes from start 1000, the body is the last 2000 bytes and the header reads "bytes
  // 1000-2999/3000".
  return {RawHttpServer::Reply(206, std::string_view(resource).substr(start),
                               {"Content-Range: bytes " + std::to_string(start) + "-" +
                                std::to_string(size - 1) + "/" + std::to_string(size)})};
}

std::string UnreachableUrl() {
  int port = 0;
  {
    // The server lives only inside this block, to obtain a free port; once it is destroyed,
    // nothing listens there and connections to the URL are refused.
    RawHttpServer probe([](const RecordedRequest&) { return RawResponse{}; });
    port = probe.port();
  }
  return "http://127.0.0.1:" + std::to_string(port) + "/v.mp4";
}

// The header list is compared as a whole vector, so an added, missing or reordered header fails
// the test; even a new file sends "Range: bytes=0-".
TEST(DownloadFile, NewFileGetsTheWholeBodyAndSendsTheFixedRequestLines) {
  const std::string resource = test::RandomBytes(5000);
  RawHttpServer server(
      [&](const RecordedRequest&) { return RawResponse{RawHttpServer::Reply(200, resource)}; });
  test::TempDir dir;
  const std::string path = dir.file("视频_1.mp4");

  const DownloadOutcome outcome = FileDownloader::DownloadFile(server.url("/v.mp4"), path);

  EXPECT_TRUE(outcome.complete) << outcome.error;
  EXPECT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.status, 200);
  EXPECT_EQ(outcome.bytesWritten, 5000);
  EXPECT_EQ(test::ReadBytes(path), resource);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].requestLine, "GET /v.mp4 HTTP/1.1");
  const std::vector<std::string> expected = {
      "Host: 127.0.0.1:" + std::to_string(server.port()),
      "Accept: */*",
      "Accept-Encoding: gzip, deflate",
      "Accept-Language: zh-CN",
      "User-Agent: Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like "
      "Gecko) Chrome/86.0.4240.198 Safari/537.36",
      "Range: bytes=0-"};
  EXPECT_EQ(requests[0].headerLines, expected);
}

// A 1000-byte file asks for "bytes=1000-"; a 206 gets the last 2000 bytes appended, while a 200
// ignored the range, so the file is rewritten from zero with all 3000 bytes.
TEST(DownloadFile, ExistingFileIsContinuedOrRestartedAsTheAnswerSays) {
  const std::string resource = test::RandomBytes(3000);
  const struct {
    const char* name;
    bool honoursRange;
    long long bytesWritten;
  } cases[] = {
      {"partial answer is appended", true, 2000},
      {"full answer to a range restarts the file", false, 3000},
  };
  for (const auto& c : cases) {
    RawHttpServer server([&](const RecordedRequest& request) {
      return c.honoursRange ? ServeRange(resource, request)
                            : RawResponse{RawHttpServer::Reply(200, resource)};
    });
    test::TempDir dir;
    const std::string path = dir.file("ep.mp4");
    test::WriteBytes(path, resource.substr(0, 1000));

    const DownloadOutcome outcome = FileDownloader::DownloadFile(server.url("/v"), path);

    EXPECT_TRUE(outcome.complete) << c.name << ": " << outcome.error;
    EXPECT_EQ(outcome.bytesWritten, c.bytesWritten) << c.name;
    EXPECT_EQ(test::ReadBytes(path), resource) << c.name;
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Range"), "bytes=1000-") << c.name;
  }
}

// A 416 to a range that starts at the file's end counts as complete, with nothing written and the
// file unchanged.
TEST(DownloadFile, CompleteFileAnsweredWith416IsDone) {
  const std::string resource = test::RandomBytes(1000);
  RawHttpServer server(
      [&](const RecordedRequest& request) { return ServeRange(resource, request); });
  test::TempDir dir;
  const std::string path = dir.file("done.mp4");
  test::WriteBytes(path, resource);

  const DownloadOutcome outcome = FileDownloader::DownloadFile(server.url("/v"), path);
  EXPECT_TRUE(outcome.complete) << outcome.error;
  EXPECT_EQ(outcome.status, 416);
  EXPECT_EQ(outcome.bytesWritten, 0);
  EXPECT_EQ(test::ReadBytes(path), resource);

  // A file longer than the resource is not the resource: it starts over from zero.
  test::WriteBytes(path, resource + "extra");
  // The 1005-byte file asks for "bytes=1005-", gets 416 because 1005 is past the 1000-byte end,
  // and is then fetched again with "bytes=0-", so this call makes two requests and the server sees
  // three in total.
  const DownloadOutcome longer = FileDownloader::DownloadFile(server.url("/v"), path);
  EXPECT_TRUE(longer.complete) << longer.error;
  EXPECT_EQ(test::ReadBytes(path), resource);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].header("Range"), "bytes=1005-");
  EXPECT_EQ(requests[2].header("Range"), "bytes=0-");
}

// With no file, no refused answer creates one; then a 4-byte "kept" file asks for "bytes=4-", and
// a 206 starting at 5 fits neither that offset nor zero.
TEST(DownloadFile, RefusedAnswersWriteNothingAndLeaveNoNewFile) {
  const struct {
    const char* name;
    std::string reply;
    // What an existing file holds afterwards: untouched, or emptied when the answer
    // could never continue it, not even from zero.
    const char* existingAfter;
  } cases[] = {
      {"error page", RawHttpServer::Reply(404, "<html>not found</html>"), "kept"},
      {"wrong resume position", RawHttpServer::Reply(206, "abc", {"Content-Range: bytes 5-7/8"}),
       ""},
      {"empty success", RawHttpServer::Reply(204, ""), "kept"},
  };
  for (const auto& c : cases) {
    RawHttpServer server([&](const RecordedRequest&) { return RawResponse{c.reply}; });
    test::TempDir dir;
    const std::string path = dir.file("v.mp4");
    const DownloadOutcome outcome = FileDownloader::DownloadFile(server.url("/v"), path);
    EXPECT_FALSE(outcome.complete) << c.name;
    EXPECT_NE(outcome.error, "") << c.name;
    EXPECT_FALSE(std::filesystem::exists(path)) << c.name;

    test::WriteBytes(path, "kept");
    EXPECT_FALSE(FileDownloader::DownloadFile(server.url("/v"), path).complete) << c.name;
    EXPECT_EQ(test::ReadBytes(path), c.existingAfter) << c.name;
  }
  RawHttpServer notFound(
      [](const RecordedRequest&) { return RawResponse{RawHttpServer::Reply(404, "missing")}; });
  test::TempDir dir;
  // The HTTP status is reported even when the download fails.
  EXPECT_EQ(FileDownloader::DownloadFile(notFound.url("/v"), dir.file("x")).status, 404);
}

// Only the chunk payloads are stored; the size lines and the final zero chunk are not.
TEST(DownloadFile, ChunkedBodyIsWritten) {
  RawHttpServer server([](const RecordedRequest&) {
    return RawResponse{
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
        "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n"};
  });
  test::TempDir dir;
  const DownloadOutcome outcome =
      FileDownloader::DownloadFile(server.url("/v"), dir.file("chunked.mp3"));
  EXPECT_TRUE(outcome.complete) << outcome.error;
  EXPECT_EQ(test::ReadBytes(dir.file("chunked.mp3")), "hello world");
}

TEST(DownloadFile, UnreachableHostOrMissingFolderLeavesNoFile) {
  test::TempDir dir;
  const DownloadOutcome unreachable =
      FileDownloader::DownloadFile(UnreachableUrl(), dir.file("v.mp4"));
  EXPECT_FALSE(unreachable.complete);
  EXPECT_EQ(unreachable.status, 0);
  EXPECT_NE(unreachable.error, "");
  EXPECT_FALSE(std::filesystem::exists(dir.file("v.mp4")));

  RawHttpServer server(
      [](const RecordedRequest&) { return RawResponse{RawHttpServer::Reply(200, "data")}; });
  const DownloadOutcome noFolder =
      FileDownloader::DownloadFile(server.url("/v"), dir.file("missing/v.mp4"));
  EXPECT_FALSE(noFolder.complete);
  EXPECT_NE(noFolder.error, "");
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
  EXPECT_TRUE(server.requests().empty());
}

// A listener on 127.0.0.1 that takes one connection, reads what comes and closes it: a TLS
// handshake to it breaks off.
class ClosingListener {
 public:
  // Binding to port 0 lets the kernel pick a free port, which getsockname then reads back.
  ClosingListener() {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(m_fd, 4);
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Only one connection is accepted; after reading up to 512 bytes of the handshake, the socket
    // is closed without a reply.
    m_thread = std::thread([this] {
      const int client = ::accept(m_fd, nullptr, nullptr);
      if (client < 0) return;
      char buffer[512];
      (void)::recv(client, buffer, sizeof(buffer), 0);
      ::close(client);
    });
  }
  // shutdown makes an accept that is still blocked return with an error when no client ever
  // connected, so join can return.
  ~ClosingListener() {
    ::shutdown(m_fd, SHUT_RDWR);
    ::close(m_fd);
    m_thread.join();
  }
  int port() const { return m_port; }

 private:
  int m_fd = -1;
  int m_port = 0;
  std::thread m_thread;
};

// Each fault must set interrupted, with status 0 and no file created, so the caller can tell it
// apart from a refused answer.
TEST(DownloadFile, PassingConnectionFaultsAreInterruptionsThatMayBeRetried) {
  ClosingListener brokenTls;
  const struct {
    const char* name;
    std::string url;
  } cases[] = {
      {"refused connection", UnreachableUrl()},
      {"failed name lookup", "http://nonexistent.invalid/v.mp4"},
      {"TLS handshake broken off", "https://127.0.0.1:" + std::to_string(brokenTls.port()) + "/v"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    const DownloadOutcome outcome = FileDownloader::DownloadFile(c.url, dir.file("v.mp4"));
    EXPECT_FALSE(outcome.complete) << c.name;
    EXPECT_TRUE(outcome.interrupted) << c.name << ": " << outcome.error;
    EXPECT_EQ(outcome.status, 0) << c.name;
    EXPECT_FALSE(std::filesystem::exists(dir.file("v.mp4"))) << c.name;
  }
}

TEST(DownloadFile, CutConnectionKeepsThePartAndTheNextCallCompletesIt) {
  // Larger than the write buffer, so that a cut also tests what is flushed.
  const std::string resource = test::RandomBytes(3 * 1024 * 1024 + 123);
  // The cut is 1572864 + 7 = 1572871 bytes.
  const size_t cut = 1536 * 1024 + 7;
  std::atomic<int> calls{0};
  RawHttpServer server([&](const RecordedRequest& request) {
    if (calls++ == 0) {
      const std::string full = RawHttpServer::Reply(200, resource);
      // The reply's header part is full.size() - resource.size() bytes; adding cut keeps the
      // headers plus the first 1572871 body bytes, so the body ends early.
      return RawResponse{full.substr(0, full.size() - resource.size() + cut)};
    }
    return ServeRange(resource, request);
  });
  test::TempDir dir;
  const std::string path = dir.file("ep 3.mp4");

  const DownloadOutcome first = FileDownloader::DownloadFile(server.url("/v"), path);
  EXPECT_FALSE(first.complete);
  EXPECT_NE(first.error, "");
  // Every byte received before the cut must reach the file, not only those that filled a buffer.
  EXPECT_EQ(first.bytesWritten, static_cast<long long>(cut));
  EXPECT_EQ(test::ReadBytes(path), resource.substr(0, cut));

  // The second call resumes at "bytes=1572871-", and ServeRange sends the remaining bytes with
  // 206.
  const DownloadOutcome second = FileDownloader::DownloadFile(server.url("/v"), path);
  EXPECT_TRUE(second.complete) << second.error;
  EXPECT_EQ(second.status, 206);
  EXPECT_EQ(test::ReadBytes(path) == resource, true);
  EXPECT_EQ(server.requests().back().header("Range"), "bytes=" + std::to_string(cut) + "-");
}

// The server answers 0-999, 1000-1999 and 2000-2499, so one call keeps asking from each new end
// until all 2500 bytes are stored, three requests in all.
TEST(DownloadFile, ShortPartialAnswersAreAskedForAgainUntilTheEnd) {
  const std::string resource = test::RandomBytes(2500);
  RawHttpServer server([&](const RecordedRequest& request) {
    // Serves at most 1000 bytes per answer, as some media servers do.
    const auto start = static_cast<size_t>(RangeStart(request));
    const size_t end = std::min(start + 1000, resource.size());
    return RawResponse{
        RawHttpServer::Reply(206, std::string_view(resource).substr(start, end - start),
                             {"Content-Range: bytes " + std::to_string(start) + "-" +
                              std::to_string(end - 1) + "/" + std::to_string(resource.size())})};
  });
  test::TempDir dir;
  const DownloadOutcome outcome = FileDownloader::DownloadFile(server.url("/v"), dir.file("v"));
  EXPECT_TRUE(outcome.complete) << outcome.error;
  EXPECT_EQ(test::ReadBytes(dir.file("v")), resource);
  EXPECT_EQ(server.requests().size(), 3u);
}

// A fresh gzip body is stored as the decoded 20000 bytes.
TEST(DownloadFile, CompressedBodyIsStoredDecodedOrNotAtAll) {
  const std::string media(20000, 'm');
  RawHttpServer server([&](const RecordedRequest& request) {
    const std::string packed = test::DeflateBytes(media, 31);
    if (RangeStart(request) > 0) {
      return RawResponse{RawHttpServer::Reply(
          206, packed.substr(10),
          {"Content-Encoding: gzip", "Content-Range: bytes 10-" +
                                         std::to_string(packed.size() - 1) + "/" +
                                         std::to_string(packed.size())})};
    }
    return RawResponse{RawHttpServer::Reply(200, packed, {"Content-Encoding: gzip"})};
  });
  test::TempDir dir;
  const DownloadOutcome fresh = FileDownloader::DownloadFile(server.url("/v"), dir.file("a"));
  EXPECT_TRUE(fresh.complete) << fresh.error;
  EXPECT_EQ(test::ReadBytes(dir.file("a")), media);

  // The 10-byte file asks for "bytes=10-" and receives compressed bytes from offset 10, which
  // cannot be decoded without the start of the stream; the call fails and leaves the 10 bytes
  // unchanged.
  test::WriteBytes(dir.file("b"), std::string(10, 'm'));
  const DownloadOutcome resumed = FileDownloader::DownloadFile(server.url("/v"), dir.file("b"));
  EXPECT_FALSE(resumed.complete);
  EXPECT_EQ(test::ReadBytes(dir.file("b")), std::string(10, 'm'));
}

TEST(DownloadFile, FollowsRedirectsOverVerifiedTls) {
  test::UseTestCa();
  const std::string resource = test::RandomBytes(4000);
  test::TestServer media(test::TestTls::Trusted);
  media.server().Get(
      "/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new"); });
  // The redirected request must still carry "Range: bytes=0-".
  media.server().Get("/new", [&](const httplib::Request& req, httplib::Response& res) {
    EXPECT_EQ(req.get_header_value("Range"), "bytes=0-");
    res.set_content(resource, "video/mp4");
  });
  media.start();
  test::TempDir dir;
  const DownloadOutcome outcome =
      FileDownloader::DownloadFile(media.url("/old"), dir.file("v.mp4"));
  EXPECT_TRUE(outcome.complete) << outcome.error;
  EXPECT_EQ(test::ReadBytes(dir.file("v.mp4")), resource);

  // A server whose certificate the test CA does not vouch for makes the download fail without
  // creating a file.
  test::TestServer untrusted(test::TestTls::Untrusted);
  untrusted.start();
  EXPECT_FALSE(FileDownloader::DownloadFile(untrusted.url("/new"), dir.file("u.mp4")).complete);
  EXPECT_FALSE(std::filesystem::exists(dir.file("u.mp4")));
}

TEST(DownloadFile, ProgressIsReportedAndCanCancel) {
  const std::string resource = test::RandomBytes(4 * 1024 * 1024);
  test::TestServer web;
  // Each provider call sleeps 5 ms and sends at most 64 KiB, so the 4 MiB take at least 64 pieces,
  // about 0.32 s.
  web.server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(resource.size(), "video/mp4",
                             [&](size_t offset, size_t length, httplib::DataSink& sink) {
                               const size_t piece = std::min<size_t>(length, 64 * 1024);
                               std::this_thread::sleep_for(std::chrono::milliseconds(5));
                               sink.write(resource.data() + offset, piece);
                               return true;
                             });
  });
  web.start();
  test::TempDir dir;

  std::vector<std::pair<std::int64_t, std::int64_t>> reports;
  const DownloadOutcome done = FileDownloader::DownloadFile(
      web.url("/slow"), dir.file("p"), [&](std::int64_t soFar, std::int64_t total) {
        reports.emplace_back(soFar, total);
        return true;
      });
  EXPECT_TRUE(done.complete) << done.error;
  ASSERT_GE(reports.size(), 2u);
  // Paced: the transfer takes about 0.3 s, so a handful of reports, not one per piece.
  EXPECT_LE(reports.size(), 10u);
  // The first report already carries the full size as total, and the last one has soFar equal to
  // total.
  EXPECT_EQ(reports.front().second, static_cast<std::int64_t>(resource.size()));
  EXPECT_EQ(reports.back(),
            std::make_pair(std::int64_t(resource.size()), std::int64_t(resource.size())));

  const DownloadOutcome cancelled = FileDownloader::DownloadFile(
      web.url("/slow"), dir.file("c"),
      [](std::int64_t soFar, std::int64_t) { return soFar < 1024 * 1024; });
  EXPECT_FALSE(cancelled.complete);
  EXPECT_NE(cancelled.error, "");
  const auto kept = std::filesystem::file_size(dir.file("c"));
  EXPECT_GE(kept, 1024u * 1024u);
  EXPECT_LT(kept, resource.size());
  EXPECT_EQ(test::ReadBytes(dir.file("c")), resource.substr(0, kept));
}

}  // namespace
}  // namespace shiliu
