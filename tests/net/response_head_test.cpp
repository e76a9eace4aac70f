#include "net/response_head.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

ResponseHead Read(std::initializer_list<std::string_view> lines) {
  ResponseHead head;
  for (auto line : lines) ReadResponseHeaderLine(line, head);
  return head;
}

TEST(ResponseHead, ReadsStatusLengthEncodingAndRange) {
  const ResponseHead head =
      Read({"HTTP/1.1 206 Partial Content", "content-range: bytes 100-199/1000",
            "Content-Length:  100 ", "Content-Encoding: GZip", "Location: /x"});
  EXPECT_EQ(head.status, 206);
  EXPECT_EQ(head.rangeFirst, 100);
  EXPECT_EQ(head.rangeLast, 199);
  EXPECT_EQ(head.rangeTotal, 1000);
  EXPECT_EQ(head.contentLength, 100);
  EXPECT_TRUE(head.compressed());
  EXPECT_TRUE(head.hasLocation);
  EXPECT_FALSE(Read({"HTTP/1.1 200 OK", "Content-Encoding: identity"}).compressed());
}

TEST(ResponseHead, StatusLineStartsANewHead) {
  const ResponseHead head =
      Read({"HTTP/1.1 302 Found", "Location: /b", "Content-Length: 5", "HTTP/1.1 200 OK"});
  EXPECT_EQ(head.status, 200);
  EXPECT_FALSE(head.hasLocation);
  EXPECT_FALSE(head.contentLength);
}

TEST(ResponseHead, OddContentRangesGiveOnlyWhatTheyClearlySay) {
  const struct {
    const char* value;
    std::optional<std::int64_t> first, last, total;
  } cases[] = {
      {"bytes */1000", std::nullopt, std::nullopt, 1000},
      {"bytes 0-9/*", 0, 9, std::nullopt},
      {"bytes 5-x/10", 5, std::nullopt, 10},
      {"bytes -5-9/10", std::nullopt, std::nullopt, 10},
      {"items 0-9/10", std::nullopt, std::nullopt, std::nullopt},
      {"bytes 0-9", std::nullopt, std::nullopt, std::nullopt},
      {"bytes 0-9/99999999999999999999", 0, 9, std::nullopt},
  };
  for (const auto& c : cases) {
    const ResponseHead head =
        Read({"HTTP/1.1 206 Partial Content", std::string("Content-Range: ") + c.value});
    EXPECT_EQ(head.rangeFirst, c.first) << c.value;
    EXPECT_EQ(head.rangeLast, c.last) << c.value;
    EXPECT_EQ(head.rangeTotal, c.total) << c.value;
  }
}

TEST(ResponseHead, ReadsValidatorsAndRangeSupport) {
  const ResponseHead head =
      Read({"HTTP/1.1 200 OK", "ETag: \"5f-abc\"", "last-modified: Sun, 06 Nov 2026 08:49:37 GMT",
            "Accept-Ranges: Bytes"});
  EXPECT_EQ(head.etag, "\"5f-abc\"");
  EXPECT_EQ(head.lastModified, "Sun, 06 Nov 2026 08:49:37 GMT");
  EXPECT_TRUE(head.acceptsRanges);
  EXPECT_FALSE(Read({"HTTP/1.1 200 OK", "Accept-Ranges: none"}).acceptsRanges);
}

TEST(RetryAfterWait, SecondsOrAnHttpDateCountedFromNow) {
  // 1994-11-06 08:49:37 UTC
  constexpr std::int64_t kThen = 784111777;
  const struct {
    const char* value;
    std::int64_t now;
    std::optional<std::int64_t> wait;
  } cases[] = {
      {"120", kThen, 120},
      {" 5 ", kThen, 5},
      {"Sun, 06 Nov 1994 08:49:37 GMT", kThen - 30, 30},
      {"Sunday, 06-Nov-94 08:49:37 GMT", kThen - 30, 30},
      {"Sun Nov  6 08:49:37 1994", kThen - 30, 30},
      {"Sun, 06 Nov 1994 08:49:37 GMT", kThen + 30, 0},  // already past
      {"Thu, 29 Feb 2024 00:00:00 GMT", 1709164800 - 1, 1},
      {"Fri, 29 Feb 2023 00:00:00 GMT", 0, std::nullopt},
      {"Sun, 06 Nov 1994 25:49:37 GMT", 0, std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 CET", 0, std::nullopt},
      {"-5", 0, std::nullopt},
      {"soon", 0, std::nullopt},
      {"", 0, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(RetryAfterWait(c.value, c.now), c.wait) << c.value;
}

}  // namespace
}  // namespace shiliu
