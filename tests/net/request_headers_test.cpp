/*
 * Tests the request header text helpers: adding default headers, capitalising header names,
 * removing "Cookie:" prefixes and splitting header text into the fields that may be sent.
 */
#include "net/request_headers.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

TEST(AddDefaultHeaders, AppendsOnlyTheNamesTheTextLacks) {
  // Empty text gets four defaults, each preceded by "\r\n", with the URL as Referer; in the second
  // call "referer:" inside a value already counts, so only Accept and a form Content-Type are
  // added.
  EXPECT_EQ(AddDefaultHeaders("", "http://h/p", false),
            "\r\nAccept: */*\r\nReferer: http://h/p\r\nAccept-Language: zh-cn\r\n"
            "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
  // Names are found without case and anywhere in the text; "Accept-Language:" does not
  // count as "Accept:".
  EXPECT_EQ(AddDefaultHeaders("user-agent: X\r\naccept-language: en\r\nX: referer:", "u", true),
            "user-agent: X\r\naccept-language: en\r\nX: referer:\r\nAccept: */*\r\n"
            "Content-Type: application/x-www-form-urlencoded");
}

TEST(NormaliseHeaderNames, CapitalisesEveryPieceOfTheNameAndDropsLinesWithoutColon) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"user-agent: x", "User-Agent: x"},
      {"accept-language:zh", "Accept-Language:zh"},
      {"x-a-b: value-with-dashes: more", "X-A-B: value-with-dashes: more"},
      {"\r\nAccept: */*", "Accept: */*"},
      {"no colon here\r\nhost: h\nreferer: r", "Host: h\r\nReferer: r"},
      {"-a: 1", "-A: 1"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseHeaderNames(c.in), c.out) << c.in;
}

TEST(StripCookiePrefix, RemovesEveryOccurrenceInAnyCase) {
  EXPECT_EQ(StripCookiePrefix("Cookie: a=1"), " a=1");
  EXPECT_EQ(StripCookiePrefix("COOKIE:a=1; cookie:b=2"), "a=1; b=2");
  EXPECT_EQ(StripCookiePrefix("a=1"), "a=1");
}

// Names and values are trimmed, and an empty value becomes "Empty: "; lines without a colon, with
// a space in the name, with an empty name or with a CR inside the value are dropped, as is the
// exact line "Connection: keep-alive", while its lowercase spelling stays.
TEST(HeaderFieldsToSend, TrimsAndKeepsOrderButLeavesOutWhatCannotBeSent) {
  const auto fields = HeaderFieldsToSend(
      "\r\n  B :  2 \r\nA: 1\r\nConnection: keep-alive\r\nConnection: close\r\n"
      "connection: keep-alive\r\nno colon\r\nbad name: x\r\n: empty name\r\n"
      "Bad-Value: a\rb\r\nEmpty:\r\nC: x:y");
  const std::vector<std::string> expected = {
      "B: 2", "A: 1", "Connection: close", "connection: keep-alive", "Empty: ", "C: x:y"};
  EXPECT_EQ(fields, expected);
}

}  // namespace
}  // namespace shiliu
