#include "bilibili/danmaku_ass.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bilibili/danmaku_xml.h"
#include "support/subtitle_probe.h"
#include "support/temp_dir.h"

namespace shiliu {
namespace {

constexpr double kScrollSeconds = 8;
constexpr int kStageWidth = 1920;
constexpr int kRows = 27;  // 1080 / 40

// A <d> element as dm/list.so writes it; the comment id is beyond 2^53.
std::string D(double time, int mode, int size, unsigned colour, const std::string& text) {
  std::ostringstream p;
  p.precision(5);
  p << std::fixed << time << "," << mode << "," << size << "," << colour
    << ",1718000000,0,9f3c1a2e,35190245881290753,10";
  return "<d p=\"" + p.str() + "\">" + text + "</d>";
}

std::string Document(const std::string& comments) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><i><chatserver>chat.bilibili.com"
         "</chatserver><chatid>27718401</chatid><mission>0</mission><maxlimit>1500</maxlimit>"
         "<state>0</state><real_name>0</real_name><source>k-v</source>\n" +
         comments + "</i>";
}

// One Dialogue line of the output, read back.
struct Event {
  double start = 0;
  double end = 0;
  char track = 0;  // 's' scroll, 't' top, 'b' bottom
  int top = 0;     // upper edge of the text on the stage
  int height = 40;
  int width = 0;  // scrolling ones only
  std::string tags;
  std::string text;
};

double Seconds(const std::string& h, const std::string& m, const std::string& s,
               const std::string& c) {
  return std::stoi(h) * 3600 + std::stoi(m) * 60 + std::stoi(s) + std::stoi(c) / 100.0;
}

std::vector<Event> Events(const std::string& ass) {
  static const std::regex line(
      R"(Dialogue: 1,(\d+):(\d\d):(\d\d)\.(\d\d),(\d+):(\d\d):(\d\d)\.(\d\d),Danmaku,,0,0,0,,\{([^}]*)\}(.*))");
  static const std::regex move(R"(\\move\(1920,(\d+),-(\d+),(\d+)\))");
  static const std::regex pos(R"(\\an([28])\\pos\(960,(\d+)\))");
  static const std::regex fs(R"(\\fs(\d+))");
  std::vector<Event> events;
  std::istringstream lines(ass);
  for (std::string text; std::getline(lines, text);) {
    std::smatch m;
    if (!std::regex_match(text, m, line)) continue;
    Event event;
    event.start = Seconds(m[1], m[2], m[3], m[4]);
    event.end = Seconds(m[5], m[6], m[7], m[8]);
    event.tags = m[9];
    event.text = m[10];
    std::smatch tag;
    if (std::regex_search(event.tags, tag, fs)) event.height = std::stoi(tag[1]);
    if (std::regex_search(event.tags, tag, move)) {
      event.track = 's';
      event.top = std::stoi(tag[1]);
      event.width = std::stoi(tag[2]);
    } else if (std::regex_search(event.tags, tag, pos)) {
      event.track = tag[1] == "8" ? 't' : 'b';
      event.top = std::stoi(tag[2]) - (event.track == 'b' ? event.height : 0);
    }
    events.push_back(event);
  }
  return events;
}

// Left edge of a scrolling event at time t.
double Left(const Event& e, double t) {
  return kStageWidth - (kStageWidth + e.width) * (t - e.start) / kScrollSeconds;
}

// Whether two events of one track are ever drawn over each other: their rows meet, their
// times meet and, for scrolling ones, their boxes meet at some moment (sampled every
// 10 ms, with 3 px for the times' rounding to hundredths).
bool Overlap(const Event& a, const Event& b) {
  if (a.track != b.track) return false;
  if (a.top + a.height <= b.top || b.top + b.height <= a.top) return false;
  const double from = std::max(a.start, b.start);
  const double to = std::min(a.end, b.end);
  if (from >= to) return false;
  if (a.track != 's') return true;
  for (double t = from; t <= to; t += 0.01) {
    const double al = Left(a, t), bl = Left(b, t);
    if (al + a.width > bl + 3 && bl + b.width > al + 3) return true;
  }
  return false;
}

const Event* Find(const std::vector<Event>& events, const std::string& text) {
  for (const Event& event : events) {
    if (event.text == text) return &event;
  }
  return nullptr;
}

class DanmakuAssTest : public ::testing::Test {
 protected:
  static std::string Comments() {
    std::string xml;
    // Every mode, size and colour kind, not in time order.
    xml += D(3.0, 5, 25, 0x0000FF, "蓝色顶部");
    xml += D(1.0, 1, 25, 0xFFFFFF, "白色滚动");
    xml += D(1.5, 2, 18, 0xFF0000, "红色小字");
    xml += D(2.0, 3, 36, 0x00FF80, "绿色大字");
    xml += D(2.5, 4, 25, 0x000000, "黑色底部");
    xml += D(3.5, 6, 25, 0xFFFFFF, "逆向滚动");
    xml += D(4.0, 7, 25, 0xFFFFFF, R"([0,0,"1-1",4,"定位弹幕"])");
    xml += D(4.5, 8, 25, 0xFFFFFF, "代码弹幕");
    xml += D(5.0, 9, 25, 0xFFFFFF, "BAS弹幕");
    xml += D(6.0, 1, 25, 0xFFFFFF, R"(a{b}c\d)");
    xml += D(6.5, 5, 25, 0xFFFFFF, "上&#10;下");
    // A crowd: 40 scrolling and 30 top comments at once; only 27 rows each.
    for (int i = 0; i < 40; ++i) xml += D(20.0, 1, 25, 0xFFFFFF, "刷屏" + std::to_string(i));
    for (int i = 0; i < 30; ++i) xml += D(40.0, 5, 25, 0xFFFFFF, "顶部" + std::to_string(i));
    xml += D(44.0, 5, 25, 0xFFFFFF, "顶部又空了");
    // A long comment, a short one before it has wholly entered, and one after that the
    // long one will not be caught by; a long fast one is caught and takes another row.
    xml += D(60.0, 1, 25, 0xFFFFFF, Repeat("长", 20));
    xml += D(60.5, 1, 25, 0xFFFFFF, "短一");
    xml += D(63.0, 1, 25, 0xFFFFFF, "短二短二短");
    xml += D(63.0, 1, 25, 0xFFFFFF, Repeat("快", 60));
    return Document(xml);
  }

  static std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
  }
};

TEST_F(DanmakuAssTest, ReadsEveryCommentWithItsFields) {
  const std::vector<Danmaku> comments = ReadDanmakuXml(Comments());
  ASSERT_EQ(comments.size(), 11u + 40 + 30 + 1 + 4);
  EXPECT_DOUBLE_EQ(comments[0].seconds, 3.0);
  EXPECT_EQ(comments[0].mode, 5);
  EXPECT_EQ(comments[2].size, 18);
  EXPECT_EQ(comments[2].colour, 0xFF0000u);
  EXPECT_EQ(comments[10].text, "上\n下");
}

TEST_F(DanmakuAssTest, LeavesOutCommentsWithoutTimeOrModeAndKeepsThoseBeforeABreak) {
  const std::string xml = "<i>" + D(1.0, 1, 25, 0xFFFFFF, "好") +
                          "<d p=\"abc,1,25,16777215\">无时间</d><d p=\"2.0\">无模式</d>" +
                          D(2.0, 1, 25, 0xFFFFFF, "也好") + "<d p=\"3.0,1,25,1";  // cut off
  const std::vector<Danmaku> comments = ReadDanmakuXml(xml);
  ASSERT_EQ(comments.size(), 2u);
  EXPECT_EQ(comments[1].text, "也好");
}

TEST_F(DanmakuAssTest, FfmpegReadsOneEventForEveryShownComment) {
  const std::string ass = DanmakuAss(ReadDanmakuXml(Comments()));
  const std::vector<Event> events = Events(ass);
  // Modes 1-6 and the two escaped ones, 27 of each crowd, the late top one and the
  // last four (each finds a row).
  EXPECT_EQ(events.size(), 6u + 2 + 27 + 27 + 1 + 4);

  test::TempDir dir;
  const std::string path = dir.file("弹幕.ass");
  std::ofstream(path, std::ios::binary) << ass;
  const test::SubtitleFacts facts = test::ProbeSubtitles(path);
  EXPECT_TRUE(facts.opened);
  EXPECT_EQ(facts.codec, "ass");
  EXPECT_EQ(facts.events, static_cast<int>(events.size()));
}

TEST_F(DanmakuAssTest, NoTwoCommentsOfATrackEverOverlap) {
  const std::vector<Event> events = Events(DanmakuAss(ReadDanmakuXml(Comments())));
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_GE(events[i].top, 0) << events[i].text;
    EXPECT_LE(events[i].top + events[i].height, 1080) << events[i].text;
    if (i > 0) {
      EXPECT_GE(events[i].start, events[i - 1].start) << "sorted by time";
    }
    for (size_t j = i + 1; j < events.size(); ++j) {
      EXPECT_FALSE(Overlap(events[i], events[j])) << events[i].text << " / " << events[j].text;
    }
  }
}

TEST_F(DanmakuAssTest, ScrollingCommentsFollowEachOtherOnARowOnlyWhenNotCaught) {
  const std::vector<Event> events = Events(DanmakuAss(ReadDanmakuXml(Comments())));
  const Event* longOne = Find(events, Repeat("长", 20));
  const Event* early = Find(events, "短一");
  const Event* follower = Find(events, "短二短二短");
  const Event* fast = Find(events, Repeat("快", 60));
  ASSERT_TRUE(longOne && early && follower && fast);
  EXPECT_EQ(longOne->top, 0);
  EXPECT_EQ(early->top, 40) << "the long one has not wholly entered yet";
  EXPECT_EQ(follower->top, 0) << "entered, and too slow to catch the long one";
  EXPECT_EQ(fast->top, 80) << "row 0 is just taken; it would catch the short one on row 1";
  EXPECT_EQ(Find(events, "顶部又空了")->top, 0) << "the crowd's top comments are gone";
  int crowd = 0;
  for (const Event& event : events) crowd += event.text.starts_with("刷屏");
  EXPECT_EQ(crowd, kRows);
}

TEST_F(DanmakuAssTest, WritesSizesColoursInBlueGreenRedOrderAndEscapedText) {
  const std::vector<Event> events = Events(DanmakuAss(ReadDanmakuXml(Comments())));
  const struct {
    const char* text;
    char track;
    int height;
    const char* colour;  // "" for none
  } cases[] = {
      {"白色滚动", 's', 40, ""},
      {"红色小字", 's', 29, "\\c&H0000FF&"},
      {"绿色大字", 's', 58, "\\c&H80FF00&"},
      {"黑色底部", 'b', 40, "\\c&H000000&\\3c&HFFFFFF&"},
      {"蓝色顶部", 't', 40, "\\c&HFF0000&"},
      {"逆向滚动", 's', 40, ""},
      {"a\\{b\\}c\\\u200bd", 's', 40, ""},
      {"上\\N下", 't', 40, ""},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.text);
    const Event* event = Find(events, expected.text);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->track, expected.track);
    EXPECT_EQ(event->height, expected.height);
    EXPECT_NEAR(event->end - event->start, expected.track == 's' ? 8.0 : 4.0, 0.001);
    if (*expected.colour == '\0') {
      EXPECT_EQ(event->tags.find("\\c"), std::string::npos);
    } else {
      EXPECT_NE(event->tags.find(expected.colour), std::string::npos) << event->tags;
    }
  }
  for (const char* skipped : {"代码弹幕", "BAS弹幕"}) EXPECT_EQ(Find(events, skipped), nullptr);
}


TEST_F(DanmakuAssTest, LeavesOutTimesNoVideoHas) {
  const std::string p = ",1,25,16777215,1718000000,0,9f3c1a2e,35190245881290753,10\">";
  const std::vector<Danmaku> comments = ReadDanmakuXml(Document(
      "<d p=\"inf" + p + "无限</d><d p=\"nan" + p + "非数</d><d p=\"1e300" + p + "太晚</d>" +
      "<d p=\"-0.5" + p + "太早</d><d p=\"10000000.5" + p + "百日之后</d>" +
      D(9999999.0, 1, 25, 0xFFFFFF, "最后")));
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0].text, "最后");
  const std::vector<Event> events = Events(DanmakuAss(comments));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_DOUBLE_EQ(events[0].start, 9999999.0);
}

// Texts no site would send, as a hostile answer may: each stays on its own Dialogue line,
// opens no override tag and writes no control character; a size beyond the stage does
// not overflow.
TEST_F(DanmakuAssTest, HostileCommentsStayInTheirDialogueLines) {
  const struct {
    int size;
    std::string text;
    std::string written;  // "" when the comment is dropped
  } cases[] = {
      {25, "a\nb\r\nc\rd", "a\\Nb\\Nc\\Nd"},
      {25, "{\\pos(0,0)}x", "\\{\\\u200bpos(0,0)\\}x"},
      {25, "\\N\\{", "\\\u200bN\\\u200b\\{"},
      {25, std::string("tab\there nul\0bell\a del\x7f", 25), "tab here nulbell del"},
      {std::numeric_limits<int>::max(), "高过舞台", ""},
  };
  std::vector<Danmaku> comments;
  for (const auto& c : cases) {
    comments.push_back({static_cast<double>(comments.size()) * 10, 1, c.size, 0xFFFFFF, c.text});
  }
  const std::string ass = DanmakuAss(comments);

  const std::string events = "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, "
                             "MarginR, MarginV, Effect, Text\n";
  const size_t eventsAt = ass.find(events);
  ASSERT_NE(eventsAt, std::string::npos);
  std::istringstream lines(ass.substr(eventsAt + events.size()));
  std::vector<std::string> texts;
  for (std::string line; std::getline(lines, line);) {
    for (const char c : line) ASSERT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f);
    const std::vector<Event> event = Events(line);
    ASSERT_EQ(event.size(), 1u) << line;
    texts.push_back(event[0].text);
  }
  std::vector<std::string> written;
  for (const auto& c : cases) {
    if (!c.written.empty()) written.push_back(c.written);
  }
  EXPECT_EQ(texts, written);
}

// A comment wider than an int holds (1080 px high, 648 px a character) is written as one
// that crosses the stage, not as a negative width.
TEST_F(DanmakuAssTest, AVeryLongCommentKeepsAPositiveWidth) {
  const std::string text(4'000'000, 'x');
  const std::string ass = DanmakuAss({{1.0, 1, 675, 0xFFFFFF, text}});
  const size_t move = ass.find("{\\move(1920,0,-");
  ASSERT_NE(move, std::string::npos);
  const long long width = std::stoll(ass.substr(move + 15, 12));
  EXPECT_GT(width, 1920LL * 1000);
  EXPECT_TRUE(ass.ends_with("}" + text + "\n"));
}
}  // namespace
}  // namespace shiliu
