/*
 * Checks three readers of subtitle data: SrtTime turns seconds into an SRT time stamp, SubtitleSrt
 * turns a subtitle JSON "body" into numbered SRT cues, and ReadSubtitleList reads the tracks of a
 * subtitle list answer and whether logging in would show more. SrtMillis reads a stamp back, so
 * the time cases test both the text and the rounded, clamped milliseconds.
 */
#include "bilibili/bili_subtitles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace shiliu {
namespace {

// The hours field may be wider than two digits, so its width is the length minus the 10 characters
// of ":MM:SS,mmm". For example, "2777:46:40,000" has 4 hour digits: 2777*3600 + 46*60 + 40 =
// 10,000,000 s.
long long SrtMillis(const std::string& time) {
  const size_t hours = time.size() - 10;
  return std::stoll(time.substr(0, hours)) * 3600000 +
         std::stoll(time.substr(hours + 1, 2)) * 60000 +
         std::stoll(time.substr(hours + 4, 2)) * 1000 + std::stoll(time.substr(hours + 7, 3));
}

TEST(SrtTimeTest, RoundsToTheMillisecondAndReadsBack) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {0.0, "00:00:00,000"},      {2.5, "00:00:02,500"},     {1.0004, "00:00:01,000"},
      {59.9996, "00:01:00,000"},  {61.239, "00:01:01,239"},  {3599.9999, "01:00:00,000"},
      {3661.001, "01:01:01,001"}, {36000.5, "10:00:00,500"}, {-0.3, "00:00:00,000"},
      // Later than any video: kept at 10^7 s rather than overflowing the milliseconds.
      {1e7, "2777:46:40,000"},    {1e308, "2777:46:40,000"}, {HUGE_VAL, "2777:46:40,000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    const std::string text = SrtTime(c.seconds);
    EXPECT_EQ(text, c.text);
    // The expected value clamps seconds to the range 0 to 1e7 and rounds to the nearest
    // millisecond. For example, 59.9996 becomes 59999.6, which rounds to 60000, and -0.3 becomes
    // -300, which is then raised to 0.
    EXPECT_EQ(SrtMillis(text), std::max(0LL, std::llround(std::min(c.seconds, 1e7) * 1000)));
  }
}

TEST(SubtitleSrtTest, NumbersCuesAndLeavesOutThoseWithoutContent) {
  const char json[] = R"({"font_size":0.4,"font_color":"#FFFFFF","background_alpha":0.5,
    "background_color":"#9C27B0","Stroke":"none","type":"AIsubtitle","lang":"zh",
    "version":"v1.6.0.4","body":[
      {"to":1.52,"sid":1,"location":2,"content":"开场","music":0.0},
      {"from":1.52,"to":3.0,"sid":2,"location":2,"music":0.0},
      {"from":3.0,"to":4.875,"sid":3,"location":2,"content":"第二句","music":0.0},
      {"from":4875,"to":4876.25,"sid":4,"location":2,"content":"很久以后"}]})";
  // A cue without "from" starts at zero, and the cue without "content" is dropped, so numbering
  // runs 1 to 3 with no gap. A start of 4875 s reads as 01:21:15.
  EXPECT_EQ(SubtitleSrt(json),
            "1\n00:00:00,000 --> 00:00:01,520\n开场\n\n"
            "2\n00:00:03,000 --> 00:00:04,875\n第二句\n\n"
            "3\n01:21:15,000 --> 01:21:16,250\n很久以后\n\n");
  EXPECT_EQ(SubtitleSrt(R"({"body":[]})"), "");
  // Start and end are clamped each on its own, and the cue is kept even though it ends before it
  // starts.
  EXPECT_EQ(SubtitleSrt(R"({"body":[{"from":1e308,"to":-1e308,"content":"越界"}]})"),
            "1\n2777:46:40,000 --> 00:00:00,000\n越界\n\n");
  // Text that is not JSON, and JSON without a "body", both give nullopt rather than an empty
  // string.
  EXPECT_EQ(SubtitleSrt("<html>404</html>"), std::nullopt);
  EXPECT_EQ(SubtitleSrt(R"({"code":-404})"), std::nullopt);
}

// A blank line ends a cue in SRT: a content's line breaks of every kind are written as
// one line break each and its blank lines left out, so no content adds or cuts cues.
TEST(SubtitleSrtTest, ContentLineBreaksStayInsideTheirCue) {
  // The third content carries a blank line and a whole fake cue, which must stay inside cue 3. The
  // lone "\r" and the trailing "\n" are normalised, and the whitespace-only fourth cue is dropped.
  const char json[] = R"({"body":[
      {"from":1.0,"to":2.0,"content":"上一行\r\n下一行"},
      {"from":2.0,"to":3.0,"content":"回车\r换行\n"},
      {"from":3.0,"to":4.0,"content":"前\n\n2\n00:00:09,000 --> 00:00:10,000\n插入"},
      {"from":4.0,"to":5.0,"content":" \r\n\t"}]})";
  EXPECT_EQ(SubtitleSrt(json),
            "1\n00:00:01,000 --> 00:00:02,000\n上一行\n下一行\n\n"
            "2\n00:00:02,000 --> 00:00:03,000\n回车\n换行\n\n"
            "3\n00:00:03,000 --> 00:00:04,000\n前\n2\n00:00:09,000 --> 00:00:10,000\n插入\n\n");
}

TEST(ReadSubtitleListTest, ReadsTracksAndWhetherALoginWouldShowSome) {
  const char loggedIn[] = R"({"code":0,"message":"0","ttl":1,"data":{"aid":113,"bvid":"BV1x",
    "cid":2001,"need_login_subtitle":false,"subtitle":{"allow_submit":false,"lan":"",
    "lan_doc":"","subtitles":[
      {"id":1,"lan":"zh-CN","lan_doc":"中文（中国）","is_lock":false,
       "subtitle_url":"//aisubtitle.hdslb.com/bfs/subtitle/9a1c.json?auth_key=17-ab","type":0},
      {"id":2,"lan":"ai-zh","lan_doc":"中文（自动生成）","is_lock":false,
       "subtitle_url":"https://aisubtitle.hdslb.com/bfs/ai_subtitle/prod/1?auth_key=17-cd",
       "type":1,"ai_status":2},
      {"id":3,"lan":"","subtitle_url":"//aisubtitle.hdslb.com/x.json"}]}}})";
  const BiliResult<SubtitleList> list = ReadSubtitleList(loggedIn);
  ASSERT_TRUE(list.ok());
  // The third track has an empty "lan", so it is left out, and only two tracks remain.
  ASSERT_EQ(list.value.tracks.size(), 2u);
  EXPECT_EQ(list.value.tracks[0].language, "zh-CN");
  // A protocol-relative "//" address gains "https:", while an address that already has a scheme is
  // kept as it is.
  EXPECT_EQ(list.value.tracks[0].url,
            "https://aisubtitle.hdslb.com/bfs/subtitle/9a1c.json?auth_key=17-ab");
  EXPECT_EQ(list.value.tracks[1].url,
            "https://aisubtitle.hdslb.com/bfs/ai_subtitle/prod/1?auth_key=17-cd");
  EXPECT_FALSE(list.value.needLogin);

  // With no tracks but need_login_subtitle set, the answer is still ok, and needLogin reports that
  // a login could show subtitles.
  const BiliResult<SubtitleList> guest = ReadSubtitleList(
      R"({"code":0,"data":{"need_login_subtitle":true,"subtitle":{"subtitles":[]}}})");
  ASSERT_TRUE(guest.ok());
  EXPECT_TRUE(guest.value.tracks.empty());
  EXPECT_TRUE(guest.value.needLogin);

  const BiliResult<SubtitleList> refused =
      ReadSubtitleList(R"({"code":-400,"message":"请求错误","ttl":1})");
  // A nonzero code makes the result fail, and apiCode keeps the site's code.
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.apiCode, -400);
}

}  // namespace
}  // namespace shiliu
