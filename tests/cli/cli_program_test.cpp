// shiliu-cli as a child process, against the fake sites on 127.0.0.1 named in a settings
// file of its own (--config).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/ini_file.h"
#include "app/settings_file.h"
#include "cli/cli_run.h"
#include "support/fake_bilibili_site.h"
#include "support/fake_collection_site.h"
#include "support/sample_streams.h"
#include "support/temp_dir.h"
#include "support/test_ca.h"
#include "video/gui/fake_sites.h"

namespace shiliu::test {
namespace {

namespace fs = std::filesystem;

constexpr char kPartsPage[] = "https://www.bilibili.com/video/BV1Px4y1m7Qs";
constexpr char kPartsFolder[] = "Qt入门教程第一季";

class CliProgramTest : public ::testing::Test {
 protected:
  CliProgramTest() {
    UseTestCa();
    setting("B站站点", m_bili.origin());
    setting("B站短链", m_bili.origin() + "/b23");
    m_bili.addVideo({.bvid = "BV1Px4y1m7Qs",
                     .aid = 330001,
                     .title = "Qt 入门教程 / 第一季",
                     .parts = {{.cid = 701,
                                .title = "安装",
                                .subtitles = {{"zh-CN", "中文（中国）", {{0.4, 1.9, "先装好 Qt"}}}}},
                               {.cid = 702, .title = "窗口"}}});
  }

  // The Douyin site is either fake: the video site serves one video page for any work,
  // the collection site the pages of its collection.
  void useVideoSite() { setting("抖音站点", m_sites.douyinSite()); }
  void useCollectionSite() { setting("抖音站点", m_collection.origin()); }

  void setting(const std::string& key, const std::string& value) {
    ASSERT_TRUE(IniFile::Write(config(), kVideoSection, key, value));
  }
  std::string config() const { return m_dir.file("视频配置.ini"); }
  std::string out() const { return m_dir.file("下载") + "/"; }

  // The program with this suite's settings file.
  CliRun cli(std::vector<std::string> arguments, const std::string& input = "") {
    arguments.insert(arguments.begin(), {"--config", config()});
    return RunCli(arguments, input);
  }

  TempDir m_dir;
  FakeSites m_sites;
  FakeCollectionSite m_collection;
  FakeBilibiliSite m_bili;
};

nlohmann::json JsonLine(const std::string& line) {
  nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
  EXPECT_TRUE(object.is_object()) << line;
  return object;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::u8path(folder)))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(CliProgramTest, InfoPrintsEachLinkAsOneJsonLineWithTheDocumentedFields) {
  useVideoSite();
  m_bili.addVideo({.bvid = "BV1On4y1p7Zz",
                   .title = "单P",
                   .parts = {{.cid = 801, .title = "只有一P"}},
                   .owner = "一P到底"});
  const std::string video = m_sites.shareLink("iRNBho6u");
  const CliRun run =
      cli({"info", "--json", video, kPartsPage, "https://www.bilibili.com/video/BV1On4y1p7Zz"});
  ASSERT_EQ(run.exit, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  for (const std::string& line : lines) {
    const nlohmann::json object = JsonLine(line);
    for (const char* field :
         {"link", "kind", "title", "author", "cover", "video", "music", "images", "items"})
      EXPECT_TRUE(object.contains(field)) << field << " in " << line;
  }

  const nlohmann::json single = JsonLine(lines[0]);
  const std::string media = "https://" + m_sites.mediaHost();
  EXPECT_EQ(single["link"], video);
  EXPECT_EQ(single["kind"], "video");
  EXPECT_EQ(single["title"],
            "夏日海边?? 日落时分的浪花，太治愈了！#旅行 #海边 \"Sunset\" & 100% 好心情");
  EXPECT_EQ(single["author"], "阿木的旅行日记");
  EXPECT_EQ(single["video"],
            media + "/aweme/v1/play/?video_id=v0d00fg10000cl1a2b3c&ratio=720p&line=0");
  EXPECT_EQ(single["music"], media + "/obj/ies-music/7312345000000000001.mp3");
  EXPECT_TRUE(single["items"].empty());

  const nlohmann::json parts = JsonLine(lines[1]);
  EXPECT_EQ(parts["kind"], "part_list");
  EXPECT_EQ(parts["title"], kPartsFolder);
  ASSERT_EQ(parts["items"].size(), 2u);
  EXPECT_EQ(parts["items"][1]["number"], "2");
  EXPECT_EQ(parts["items"][1]["title"], "窗口");
  EXPECT_EQ(parts["items"][1]["link"], std::string(kPartsPage) + "?p=2");

  const nlohmann::json bilibili = JsonLine(lines[2]);
  EXPECT_EQ(bilibili["kind"], "bilibili_video");
  EXPECT_EQ(bilibili["title"], "单P");
  EXPECT_EQ(bilibili["author"], "一P到底");

  // Information asks for the pages alone: no cover picture (nothing shows it), and one
  // stream answer for the single Bilibili video.
  EXPECT_TRUE(m_sites.mediaRequests().empty());
  EXPECT_EQ(m_bili.playurlRequests(), 1);
}

TEST_F(CliProgramTest, InfoOfACollectionGivesItsAuthorAndEpisodes) {
  useCollectionSite();
  m_collection.setEpisodes(3);
  const CliRun run = cli({"info", "--json", m_collection.collectionLink()});
  ASSERT_EQ(run.exit, 0) << run.err;
  const nlohmann::json collection = JsonLine(run.out);
  EXPECT_EQ(collection["kind"], "collection");
  EXPECT_EQ(collection["title"], "我的合集");
  EXPECT_EQ(collection["author"], "作者");
  ASSERT_EQ(collection["items"].size(), 3u);
  EXPECT_EQ(collection["items"][1]["number"], "2");
  EXPECT_EQ(collection["items"][1]["title"], EpisodeTitle(2));
  EXPECT_EQ(collection["items"][1]["link"].get<std::string>().find(m_collection.origin()), 0u);
}

TEST_F(CliProgramTest, InfoOfAnImagePostListsItsPicturesForPeople) {
  useVideoSite();
  m_sites.setShareAnswer(FakeSites::VideoRedirect("7273686161997090107"));
  m_sites.setVideoPage(m_sites.fixturePage("douyin_note_page.html"));
  const CliRun run = cli({"info", m_sites.shareLink("iNoTe8x")});
  ASSERT_EQ(run.exit, 0) << run.err;
  EXPECT_NE(run.out.find("类型：抖音图文\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("标题：九月的第一条祝福，送给你 #九月你好 #图文\n"), std::string::npos);
  EXPECT_NE(run.out.find("作者：阿木的旅行日记\n"), std::string::npos) << run.out;
  for (const char* picture : {"图片1：https://", "图片2：https://", "图片3：https://"})
    EXPECT_NE(run.out.find(picture), std::string::npos) << picture;
  EXPECT_EQ(run.out.find("视频："), std::string::npos) << "an image post has no video";
}

TEST_F(CliProgramTest, ListPrintsTheRowsOfACollectionAndOfAPartList) {
  useCollectionSite();
  m_collection.setEpisodes(2);
  const CliRun collection = cli({"list", m_collection.collectionLink()});
  ASSERT_EQ(collection.exit, 0) << collection.err;
  EXPECT_EQ(collection.out, "1\t" + EpisodeTitle(1) + "\t\n2\t" + EpisodeTitle(2) + "\t\n");

  const CliRun parts = cli({"list", "--json", kPartsPage});
  ASSERT_EQ(parts.exit, 0) << parts.err;
  const std::vector<std::string> lines = Lines(parts.out);
  ASSERT_EQ(lines.size(), 2u);
  const nlohmann::json first = JsonLine(lines[0]);
  EXPECT_EQ(first["number"], "1");
  EXPECT_EQ(first["title"], "安装");
  EXPECT_EQ(first["status"], "");
  EXPECT_EQ(first["link"], std::string(kPartsPage) + "?p=1");
}

TEST_F(CliProgramTest, ListShowsTheStatusWordOfADeadFavourite) {
  m_bili.addFavourites("1052622027", {.owner = "收藏者",
                                      .title = "我的收藏",
                                      .videos = {{.bvid = "BV1ok0000001",
                                                  .title = "还在",
                                                  .parts = {{.cid = 901, .title = "还在"}}},
                                                 {.bvid = "BV1gone00001",
                                                  .title = "没了",
                                                  .parts = {{.cid = 902, .title = "没了"}},
                                                  .viewCode = -404}}});
  const CliRun run = cli({"list", "https://space.bilibili.com/7/favlist?fid=1052622027"});
  ASSERT_EQ(run.exit, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  EXPECT_EQ(lines[0].rfind("1\t", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].substr(lines[1].size() - std::string("\t已失效").size()), "\t已失效");
}

TEST_F(CliProgramTest, GetSavesACollectionAsTheCollectionWindowNamesItAndNothingTwice) {
  useCollectionSite();
  m_collection.setEpisodes(3);
  const std::string link = m_collection.collectionLink();
  const CliRun first = cli({"get", "-o", out(), "-k", "video,music", link});
  ASSERT_EQ(first.exit, 0) << first.err;
  const std::string folder = out() + "我的合集/";
  const std::vector<std::string> saved = Lines(first.out);
  ASSERT_EQ(saved.size(), 6u) << first.out;
  for (int n = 1; n <= 3; ++n) {
    const std::string base = folder + std::to_string(n) + "_" + EpisodeTitle(n);
    EXPECT_EQ(FileBytes(base + ".mp4"), "video of episode " + std::to_string(n));
    EXPECT_EQ(FileBytes(base + ".mp3"), "music of episode " + std::to_string(n));
    EXPECT_NE(std::find(saved.begin(), saved.end(), base + ".mp4"), saved.end()) << base;
  }
  // Not a terminal: one line per finished file, none a bar.
  EXPECT_EQ(Lines(first.err).size(), 6u) << first.err;
  EXPECT_NE(first.err.find("已下载 视频 "), std::string::npos) << first.err;

  struct stat before {};
  ASSERT_EQ(::stat((folder + "1_" + EpisodeTitle(1) + ".mp4").c_str(), &before), 0);
  const CliRun second = cli({"get", "-o", out(), "-k", "video,music", link});
  ASSERT_EQ(second.exit, 0) << second.err;
  EXPECT_EQ(Lines(second.out).size(), 6u);
  EXPECT_EQ(second.err.find("已下载"), std::string::npos) << second.err;
  EXPECT_NE(second.err.find("已存在 视频 "), std::string::npos) << second.err;
  struct stat after {};
  ASSERT_EQ(::stat((folder + "1_" + EpisodeTitle(1) + ".mp4").c_str(), &after), 0);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
}

TEST_F(CliProgramTest, GetSavesASingleVideoAsTheVideoWindowDoes) {
  useVideoSite();
  const CliRun run = cli({"get", "-o", out(), "-k", "video,cover,music", m_sites.shareLink("a")});
  ASSERT_EQ(run.exit, 0) << run.err;
  std::vector<std::string> saved = Lines(run.out);
  ASSERT_EQ(saved.size(), 3u) << run.out;
  std::sort(saved.begin(), saved.end());  // ".jpg", ".mp3", ".mp4" of one stamped base
  const std::string base = saved[0].substr(0, saved[0].size() - 4);
  EXPECT_EQ(saved, (std::vector<std::string>{base + ".jpg", base + ".mp3", base + ".mp4"}));
  EXPECT_EQ(fs::u8path(base).parent_path(), fs::u8path(out()).parent_path());
  EXPECT_TRUE(FileBytes(base + ".mp4") == FakeSites::VideoBytes());
  EXPECT_TRUE(FileBytes(base + ".jpg") == FakeSites::PortraitCover());
  EXPECT_TRUE(FileBytes(base + ".mp3") == FakeSites::MusicBytes());
  EXPECT_TRUE(fs::exists(fs::u8path(out() + ".下载记录.txt")));

  // The video alone by default, found again through the record under its first name.
  const fs::file_time_type written = fs::last_write_time(fs::u8path(base + ".mp4"));
  const CliRun again = cli({"get", "-o", out(), m_sites.shareLink("a")});
  ASSERT_EQ(again.exit, 0) << again.err;
  EXPECT_EQ(again.out, base + ".mp4\n");
  EXPECT_NE(again.err.find("已存在"), std::string::npos) << again.err;
  EXPECT_EQ(again.err.find("已下载"), std::string::npos) << again.err;
  EXPECT_EQ(fs::last_write_time(fs::u8path(base + ".mp4")), written);
}

TEST_F(CliProgramTest, GetMergesEveryPartOfAPartList) {
  const CliRun run = cli({"get", "-o", out(), "-k", "video,cover", kPartsPage});
  ASSERT_EQ(run.exit, 0) << run.err;
  const std::string folder = out() + kPartsFolder + "/";
  std::vector<std::string> saved = Lines(run.out);
  std::sort(saved.begin(), saved.end());
  EXPECT_EQ(saved, (std::vector<std::string>{folder + "1_安装.jpg", folder + "1_安装.mp4",
                                             folder + "2_窗口.jpg", folder + "2_窗口.mp4"}));
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"1_安装.jpg", "1_安装.mp4", "2_窗口.jpg",
                                                       "2_窗口.mp4"}));
}

TEST_F(CliProgramTest, GetSavesABilibiliVideoOfOnePartAsOneMergedFile) {
  m_bili.addVideo(
      {.bvid = "BV1On4y1p7Zz", .title = "单P", .parts = {{.cid = 801, .title = "只有一P"}}});
  const CliRun run =
      cli({"get", "-o", out(), "-k", "video,cover", "https://www.bilibili.com/video/BV1On4y1p7Zz"});
  ASSERT_EQ(run.exit, 0) << run.err;
  std::vector<std::string> saved = Lines(run.out);
  ASSERT_EQ(saved.size(), 2u) << run.out;
  std::sort(saved.begin(), saved.end());
  const std::string base = saved[0].substr(0, saved[0].size() - 4);
  EXPECT_EQ(saved, (std::vector<std::string>{base + ".jpg", base + ".mp4"}));
  EXPECT_EQ(fs::u8path(base).filename().string().rfind("单P_", 0), 0u) << base;
  // Only the merged video and the cover stay: no stream file is left beside them.
  EXPECT_EQ(FilesIn(out()).size(), 2u);
}

TEST_F(CliProgramTest, GetSavesAPartsDanmakuAndSubtitlesBesideItsVideo) {
  setting("哔哩CK", "SESSDATA=5e1f%2C1781%2Cab");  // subtitles are listed to logged-in users
  const CliRun run = cli({"get", "-o", out(), "-k", "video,danmaku,subtitles", kPartsPage});
  ASSERT_EQ(run.exit, 0) << run.err;
  const std::string folder = out() + kPartsFolder + "/";
  std::vector<std::string> saved = Lines(run.out);
  std::sort(saved.begin(), saved.end());
  // The second part has no subtitles, which is no failure and no file.
  EXPECT_EQ(saved, (std::vector<std::string>{folder + "1_安装.ass", folder + "1_安装.mp4",
                                             folder + "1_安装.zh-CN.srt", folder + "2_窗口.ass",
                                             folder + "2_窗口.mp4"}));
  EXPECT_TRUE(fs::exists(fs::u8path(folder + "1_安装.xml")));
  EXPECT_NE(FileBytes(folder + "1_安装.zh-CN.srt").find("先装好 Qt"), std::string::npos);
}

// Danmaku and subtitles asked for alone: a part list saves them and no medium; a Douyin
// link, which has neither, fails with one line saying so.
TEST_F(CliProgramTest, GetSavesDanmakuAndSubtitlesAlone) {
  setting("哔哩CK", "SESSDATA=5e1f%2C1781%2Cab");
  const CliRun parts = cli({"get", "-o", out(), "-k", "danmaku,subtitles", kPartsPage});
  ASSERT_EQ(parts.exit, 0) << parts.err;
  const std::string folder = out() + kPartsFolder + "/";
  std::vector<std::string> saved = Lines(parts.out);
  std::sort(saved.begin(), saved.end());
  EXPECT_EQ(saved, (std::vector<std::string>{folder + "1_安装.ass", folder + "1_安装.zh-CN.srt",
                                             folder + "2_窗口.ass"}));
  EXPECT_FALSE(fs::exists(fs::u8path(folder + "1_安装.mp4")));

  useVideoSite();
  const std::string video = m_sites.shareLink("a");
  const CliRun douyin = cli({"get", "-o", out(), "-k", "danmaku", video});
  EXPECT_EQ(douyin.exit, 1);
  EXPECT_EQ(douyin.out, "");
  EXPECT_EQ(douyin.err, video + "：此链接没有弹幕和字幕：它们只属于B站视频\n");
  EXPECT_TRUE(m_sites.mediaRequests().empty());
}

// A video of one part keeps the ids its resolution read: its danmaku is asked for by the
// part's cid, once.
TEST_F(CliProgramTest, GetSavesTheDanmakuOfAVideoOfOnePartByItsCid) {
  m_bili.addVideo(
      {.bvid = "BV1On4y1p7Zz", .title = "单P", .parts = {{.cid = 801, .title = "只有一P"}}});
  const CliRun run =
      cli({"get", "-o", out(), "-k", "danmaku", "https://www.bilibili.com/video/BV1On4y1p7Zz"});
  ASSERT_EQ(run.exit, 0) << run.err;
  const std::vector<std::string> saved = Lines(run.out);
  ASSERT_EQ(saved.size(), 1u) << run.out;
  EXPECT_EQ(fs::u8path(saved[0]).extension(), ".ass");
  EXPECT_EQ(m_bili.danmakuRequests(), 1);
}

TEST_F(CliProgramTest, ExitCodesTellSuccessFailureAndUsage) {
  struct Case {
    std::vector<std::string> arguments;
    int exit;
    std::string errStart;
  };
  useVideoSite();
  const std::string video = m_sites.shareLink("a");
  const Case cases[] = {
      {{"info", video}, 0, ""},
      {{"info", "https://example.com/v/1"}, 1, "https://example.com/v/1：暂不支持 别的平台"},
      {{"info", video, "no link here"}, 1, "no link here：请输入正确的视频分享网址"},
      {{"list", video}, 1, video + "：您输入的是 非合集 分享网址！"},
      {{"info"}, 2, "shiliu-cli：缺少链接"},
      {{"fetch", video}, 2, "shiliu-cli：未知命令：fetch"},
      {{"get", "-k", "video,lyrics", video}, 2, "shiliu-cli：选项 -k"},
      {{"get", "-j", "0", video}, 2, "shiliu-cli：选项 -j"},
      {{"info", "-o", "x", video}, 2, "shiliu-cli：选项 -o 只用于 get"},
      {{"--help"}, 0, ""},
      {{"get", "--help"}, 0, ""},
  };
  for (const Case& c : cases) {
    const CliRun run = cli(c.arguments);
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
    EXPECT_EQ(run.exit, c.exit) << run.err;
    EXPECT_EQ(run.err.substr(0, c.errStart.size()), c.errStart) << run.err;
    if (c.exit == 1) {
      EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    }
  }
}

TEST_F(CliProgramTest, ABloggersPageIsLeftToTheHomeWindow) {
  useVideoSite();
  m_sites.setShareAnswer(
      "<a href=\"https://www.iesdouyin.com/share/user/73838190950?u_code=128dfi636&amp;"
      "sec_uid=MS4wLjABAAAAx9Yb2kQ7mZ1pLr8vT3nW6cH0sE5fJ4uD&amp;utm_source=copy\">Found</a>.\n\n");
  const std::string link = m_sites.shareLink("user");
  const CliRun run = cli({"get", "-o", out(), link});
  EXPECT_EQ(run.exit, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, link + "：已识别为 抖音博主主页 链接，请在 主页窗口 访问\n");
  EXPECT_TRUE(m_sites.douyinRequests().empty());
}

TEST_F(CliProgramTest, LinksComeFromStdinForADash) {
  useVideoSite();
  const CliRun run = cli({"info", "--json", "-", kPartsPage},
                         "\n  " + m_sites.shareLink("a") + "  \n\n" + m_sites.shareLink("b") + "\n");
  ASSERT_EQ(run.exit, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(JsonLine(lines[0])["link"], m_sites.shareLink("a"));
  EXPECT_EQ(JsonLine(lines[1])["link"], m_sites.shareLink("b"));
  EXPECT_EQ(JsonLine(lines[2])["kind"], "part_list");
}

TEST_F(CliProgramTest, ACookieFileTakesThePlaceOfTheStoredCookie) {
  useVideoSite();
  const std::string cookies = m_dir.file("cookies.txt");
  std::ofstream(cookies) << "# Netscape HTTP Cookie File\n"
                            "127.0.0.1\tFALSE\t/\tFALSE\t0\tsessionid_ss\tf00dcafe\n"
                            "#HttpOnly_127.0.0.1\tFALSE\t/\tTRUE\t0\tpassport_csrf_token\t9e1f\n"
                            ".example.com\tTRUE\t/\tFALSE\t0\tother\tnope\n";
  setting("抖音CK", "stored=1");
  ASSERT_EQ(cli({"--cookie-file", cookies, "info", m_sites.shareLink("a")}).exit, 0);
  const std::string sent = m_sites.douyinRequests().at(0).headers.find("Cookie")->second;
  EXPECT_NE(sent.find("sessionid_ss=f00dcafe"), std::string::npos) << sent;
  EXPECT_NE(sent.find("passport_csrf_token=9e1f"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("stored=1"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("nope"), std::string::npos) << sent;

  const CliRun missing = cli({"--cookie-file", m_dir.file("none.txt"), "info", "x"});
  EXPECT_EQ(missing.exit, 2);
}

// The program needs no display and loads no window library.
TEST(CliLibrariesTest, RunsWithoutADisplayAndLinksNoWindowLibrary) {
  const CliRun help = RunCli({"--help"});
  EXPECT_EQ(help.exit, 0);
  EXPECT_NE(help.out.find("用法: shiliu-cli"), std::string::npos);

  std::FILE* pipe = ::popen((std::string("ldd '") + SHILIU_CLI + "'").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string libraries;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) libraries += buffer;
  ASSERT_EQ(::pclose(pipe), 0) << libraries;
  EXPECT_NE(libraries.find("libQt6Core"), std::string::npos) << libraries;
  for (const char* library :
       {"libQt6Gui", "libQt6Widgets", "libX11", "libxcb", "libEGL", "libGL", "libOpenGL"})
    EXPECT_EQ(libraries.find(library), std::string::npos) << library << " in\n" << libraries;
}

TEST_F(CliProgramTest, CtrlCStopsAtOnceAndKeepsThePartialFile) {
  useCollectionSite();
  m_collection.setEpisodes(1);
  m_collection.setMedia("1.mp4", std::string(400'000, 'v'));
  m_collection.setMediaPace(20'000);
  const std::string base = out() + "我的合集/1_" + EpisodeTitle(1) + ".mp4";
  const int pid = StartCli({"--config", config(), "get", "-o", out(), m_collection.collectionLink()},
                           m_dir.file("out.txt"), m_dir.file("err.txt"));
  ASSERT_GT(pid, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fs::exists(fs::u8path(base + ".part")) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto interrupted = std::chrono::steady_clock::now();
  ASSERT_EQ(::kill(pid, SIGINT), 0);
  EXPECT_EQ(WaitCli(pid), 130);
  EXPECT_LT(std::chrono::steady_clock::now() - interrupted, std::chrono::seconds(2));
  EXPECT_TRUE(fs::exists(fs::u8path(base + ".part")));
  EXPECT_TRUE(fs::exists(fs::u8path(base + ".part.meta")));
  EXPECT_FALSE(fs::exists(fs::u8path(base)));
}

}  // namespace
}  // namespace shiliu::test
