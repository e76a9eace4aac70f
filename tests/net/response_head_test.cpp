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

}  // namespace
}  // namespace shiliu
