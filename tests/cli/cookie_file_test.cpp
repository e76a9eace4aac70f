#include "cli/cookie_file.h"

#include <gtest/gtest.h>

#include <string>

namespace shiliu::cli {
namespace {

constexpr std::int64_t kNow = 1765600000;  // December 2025

const CookieSites kPublicSites{"https://www.douyin.com", "https://api.bilibili.com"};

// A cookies.txt as browser extensions export it: comments, HttpOnly lines, other sites,
// a session cookie and an expired one.
constexpr char kExport[] =
    "# Netscape HTTP Cookie File\n"
    "# https://curl.se/docs/http-cookies.html\n"
    "\n"
    ".douyin.com\tTRUE\t/\tFALSE\t1797000000\tsessionid\t5f2c9a\n"
    "#HttpOnly_.douyin.com\tTRUE\t/\tTRUE\t1797000000\tsid_guard\t5f2c9a%7C1765\n"
    "www.douyin.com\tFALSE\t/\tFALSE\t0\ts_v_web_id\tverify_m1x\r\n"
    ".douyin.com\tTRUE\t/\tFALSE\t1700000000\told\tgone\n"
    ".bilibili.com\tTRUE\t/\tFALSE\t1797000000\tSESSDATA\tab12%2C1781%2Ccd\n"
    "#HttpOnly_.bilibili.com\tTRUE\t/\tTRUE\t1797000000\tbili_jct\t0f9e\n"
    "passport.bilibili.com\tFALSE\t/\tTRUE\t1797000000\tpassport_only\tx\n"
    ".notdouyin.com\tTRUE\t/\tFALSE\t0\tlookalike\tx\n"
    ".example.com\tTRUE\t/\tFALSE\t0\tother\tx\n"
    "broken line without tabs\n";

TEST(CookieFileTest, EachSiteGetsTheCookiesABrowserWouldSendIt) {
  const SiteCookies cookies = ReadCookieFile(kExport, kPublicSites, kNow);
  EXPECT_EQ(cookies.douyin, "sessionid=5f2c9a; sid_guard=5f2c9a%7C1765; s_v_web_id=verify_m1x");
  EXPECT_EQ(cookies.bilibili, "SESSDATA=ab12%2C1781%2Ccd; bili_jct=0f9e");
}

TEST(CookieFileTest, ConfiguredSitesTakeTheCookiesOfTheirOwnHostOnly) {
  const CookieSites local{"http://127.0.0.1:8080", "http://localhost:9090"};
  const SiteCookies cookies = ReadCookieFile(
      "127.0.0.1\tFALSE\t/\tFALSE\t0\ta\t1\n"
      "localhost\tFALSE\t/\tFALSE\t0\tb\t2\n"
      ".douyin.com\tTRUE\t/\tFALSE\t0\tc\t3\n",
      local, kNow);
  EXPECT_EQ(cookies.douyin, "a=1");
  EXPECT_EQ(cookies.bilibili, "b=2");
}

TEST(CookieFileTest, TextWithoutCookiesGivesNone) {
  for (const char* text : {"", "# Netscape HTTP Cookie File\n\n", "not\ta\tcookie\n"}) {
    const SiteCookies cookies = ReadCookieFile(text, kPublicSites, kNow);
    EXPECT_EQ(cookies.douyin, "") << text;
    EXPECT_EQ(cookies.bilibili, "") << text;
  }
}

// Control characters cannot travel in a Cookie header: a NUL would cut it, a lone CR
// split it into a header line of the file's choosing; a ";" or a name's "=" would add
// cookies the file does not hold.
TEST(CookieFileTest, CookiesAHeaderCannotCarryAreLeftOut) {
  const std::string text =
      ".douyin.com\tTRUE\t/\tFALSE\t0\ts_v_web_id\tverify" + std::string(1, '\0') + "cut\n" +
      ".douyin.com\tTRUE\t/\tFALSE\t0\tttwid\t1%7C\rX-Injected: 1\n"
      ".douyin.com\tTRUE\t/\tFALSE\t0\tbad\x01name\tx\n"
      ".bilibili.com\tTRUE\t/\tFALSE\t0\tSESSDATA\tab\x7f\n"
      ".bilibili.com\tTRUE\t/\tFALSE\t0\tbili_jct\t0f9e; DedeUserID=1\n"
      ".bilibili.com\tTRUE\t/\tFALSE\t0\tDedeUserID=2\tx\n"
      ".bilibili.com\tTRUE\t/\tFALSE\t0\tb;c\tx\n"
      ".bilibili.com\tTRUE\t/\tFALSE\t0\tbuvid3\tfine value\r\n"
      ".bilibili.com\tTRUE\t/\tFALSE\t0\tsid\ta=b\n"
      ".douyin.com\tTRUE\t/\tFALSE\t0\tsessionid\t5f2c9a\n";
  const SiteCookies cookies = ReadCookieFile(text, kPublicSites, kNow);
  EXPECT_EQ(cookies.douyin, "sessionid=5f2c9a");
  EXPECT_EQ(cookies.bilibili, "buvid3=fine value; sid=a=b");
}

}  // namespace
}  // namespace shiliu::cli
