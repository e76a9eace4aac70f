/*
 * Checks the small helpers a download relies on, each test calling one helper family with fixed
 * inputs and comparing exact outputs. The helpers cover media types mapped to file extensions,
 * URLs reduced to a host and port, the header lines sent with an optional range and validator,
 * paced progress events with a recent speed, progress texts, keys naming a work by its address,
 * and the record of saved files. Only the record tests touch the disk, each in its own temporary
 * folder, and they compare the record file's exact text after the adds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "download/download_record.h"
#include "download/progress_pacer.h"
#include "download/progress_text.h"
#include "download/served_extension.h"
#include "download/url_host.h"
#include "download/work_key.h"
#include "net/download_request_lines.h"
#include "support/temp_dir.h"

namespace shiliu {
namespace {

TEST(ServedExtension, KnownTypesChooseTheExtensionOthersKeepTheFallback) {
  // A known media type overrides the fallback extension even when the fallback is another image
  // type; an unknown or empty type gives back the fallback unchanged.
  EXPECT_EQ(ExtensionForType("image/webp", ".jpg"), ".webp");
  EXPECT_EQ(ExtensionForType("image/jpeg", ".png"), ".jpg");
  EXPECT_EQ(ExtensionForType("application/octet-stream", ".jpg"), ".jpg");
  EXPECT_EQ(ExtensionForType("", ".mp4"), ".mp4");
  EXPECT_EQ(WithExtension("/d/a_1.jpg", ".webp"), "/d/a_1.webp");
  // Only the last path component's extension counts: the dot in the folder /d.x is not taken as
  // one, so .webp is appended to a_1 rather than replacing .x.
  EXPECT_EQ(WithExtension("/d.x/a_1", ".webp"), "/d.x/a_1.webp");
}

TEST(UrlHost, NamesTheServerWithItsPort) {
  // The host is lowercased, the path and query are dropped, and the scheme's port is filled in:
  // 443 for https, 80 for http, while an explicit port such as 8080 is kept.
  EXPECT_EQ(HostOf("https://V3-Web.douyinvod.com/a/b.mp4?x=1"), "v3-web.douyinvod.com:443");
  EXPECT_EQ(HostOf("http://127.0.0.1:8080/v"), "127.0.0.1:8080");
  EXPECT_EQ(HostOf("http://127.0.0.1/v"), "127.0.0.1:80");
  // Text that does not parse as a URL comes back as it is rather than empty.
  EXPECT_EQ(HostOf("not a url"), "not a url");
}

TEST(DownloadRequestLines, ExtraLinesReplaceDefaultsAndNeverTheRange) {
  // Caller lines replace defaults of the same header name whatever its case, but a caller Range or
  // If-Range is dropped in favour of the ones built from the RangeRequest, here start 42 with no
  // end and validator "v2".
  const auto lines = DownloadRequestLines(
      {"user-agent: Own/1.0", "Referer: https://www.bilibili.com/", "Range: bytes=0-1",
       "if-range: \"old\""},
      RangeRequest{42, std::nullopt, "\"v2\""});
  // Defaults come first, then caller lines in their given order, then Range and If-Range last; one
  // of the four defaults has given way to a caller line, so only three Accept lines remain.
  const std::vector<std::string> expected = {
      "Accept: */*",         "Accept-Encoding: gzip, deflate",     "Accept-Language: zh-CN",
      "user-agent: Own/1.0", "Referer: https://www.bilibili.com/", "Range: bytes=42-",
      "If-Range: \"v2\""};
  EXPECT_EQ(lines, expected);
  // Without a range only the four default lines are sent.
  EXPECT_EQ(DownloadRequestLines({}, std::nullopt).size(), 4u);
  // An end of 0 is still written, giving the one-byte range 0-0, and an empty validator adds no
  // If-Range line, so Range is the last line.
  EXPECT_EQ(DownloadRequestLines({}, RangeRequest{0, 0, ""}).back(), "Range: bytes=0-0");
}

TEST(ProgressPacer, AtMostFourEventsASecondWithTheRecentSpeed) {
  using Clock = ProgressPacer::Clock;
  const Clock::time_point start{};
  // The pacer begins from 1000 bytes at the start time, which is the base for the first speed.
  ProgressPacer pacer(1000, start);
  // At 100 ms too little time has passed for an event, so the 2000 bytes are not reported.
  EXPECT_FALSE(pacer.next(2000, 10000, start + std::chrono::milliseconds(100)));
  const auto first = pacer.next(3000, 10000, start + std::chrono::milliseconds(500));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->bytes, 3000);
  EXPECT_EQ(first->total, 10000);
  EXPECT_DOUBLE_EQ(first->bytesPerSecond, 4000);  // 2000 bytes since the start in 0.5 s
  // 700 ms is only 200 ms after the event at 500 ms, inside the quarter second, so nothing is
  // sent.
  EXPECT_FALSE(pacer.next(4000, 10000, start + std::chrono::milliseconds(700)));
  const auto second = pacer.next(0, 10000, start + std::chrono::milliseconds(1000));
  ASSERT_TRUE(second);  // a restarted file is no negative speed
  EXPECT_DOUBLE_EQ(second->bytesPerSecond, 2000);
}

TEST(ProgressText, PercentWhenTheSizeIsKnownBytesOtherwise) {
  // A known total gives a whole percent: 37 of 100 is 37%.
  EXPECT_EQ(RowProgressText("视频", {37, 100, 0}), "视频 37%");
  // A total of -1 marks an unknown size, so bytes are shown: 2202009 bytes divided by 1048576 is
  // 2.1 MB with one decimal.
  EXPECT_EQ(RowProgressText("封面", {2202009, -1, 0}), "封面 2.1 MB");
  EXPECT_EQ(RowProgressText("音乐", {100, 100, 0}), "音乐 100%");
  const DownloadProgressEvent running{37 * 1024 * 1024, 100 * 1024 * 1024, 2.1 * 1024 * 1024};
  // 37 MiB of 100 MiB gives 37%, and the speed follows after two spaces in the same MB unit.
  EXPECT_EQ(LiveProgressLine("视频", &running), "【视频】：下载中 37%  2.1 MB/s");
  EXPECT_EQ(LiveProgressLine("视频", nullptr), "【视频】：下载中");
  EXPECT_EQ(ByteText(812), "812 B");
  // 1536 bytes is 1.5 KB, so units step by 1024; below that, whole bytes are shown.
  EXPECT_EQ(ByteText(1536), "1.5 KB");
}

TEST(WorkKey, UsesTheWorkIdOfTheAddressOrAHashOfIt) {
  // A video_id or item_id query parameter names the work directly, whatever other parameters
  // surround it.
  EXPECT_EQ(WorkKeyForAddress("https://a.com/aweme/v1/play/?video_id=v0200fg1&ratio=720p"),
            "video_id:v0200fg1");
  EXPECT_EQ(WorkKeyForAddress("https://a.com/p?item_id=73012&x=1"), "item_id:73012");
  // Without such a parameter the key is a hash of the address: equal for equal addresses,
  // different when one character changes, and never holding the query text.
  const std::string hashed = WorkKeyForAddress("https://a.com/v.mp4?sig=abc");
  EXPECT_TRUE(hashed.starts_with("url:")) << hashed;
  EXPECT_EQ(hashed.find("sig"), std::string::npos);
  EXPECT_EQ(hashed, WorkKeyForAddress("https://a.com/v.mp4?sig=abc"));
  EXPECT_NE(hashed, WorkKeyForAddress("https://a.com/v.mp4?sig=abd"));
  // An id holding a percent-escape is not used as is, so the address falls back to the hash.
  EXPECT_TRUE(WorkKeyForAddress("https://a.com/p?video_id=a%2Fb").starts_with("url:"));
}

TEST(DownloadRecord, FindsTheLatestExistingFileOfAWorkAndKind) {
  test::TempDir dir;
  const std::string folder = dir.path().string() + "/";
  // An empty folder has no record, so nothing is found.
  DownloadRecord record(folder);
  EXPECT_EQ(record.find("7301", "视频"), std::nullopt);

  std::ofstream(folder + "a_1.mp4") << "x";
  std::ofstream(folder + "a_2.mp4") << "y";
  // Adding needs no file on disk: a_1.jpg is recorded although it was never written.
  EXPECT_TRUE(record.add("7301", "视频", "a_1.mp4"));
  EXPECT_TRUE(record.add("7301", "封面", "a_1.jpg"));
  EXPECT_TRUE(record.add("7301", "视频", "a_2.mp4"));
  // A repeat of the last line still returns true but appends nothing, as the exact record text
  // below shows.
  EXPECT_TRUE(record.add("7301", "视频", "a_2.mp4"));  // not written twice
  EXPECT_EQ(record.find("7301", "视频"), "a_2.mp4");
  EXPECT_EQ(record.find("7301", "封面"), std::nullopt);  // its file is gone
  // Work ids match exactly, not by prefix.
  EXPECT_EQ(record.find("730", "视频"), std::nullopt);

  std::filesystem::remove(folder + "a_2.mp4");
  // A fresh record read from the file falls back to the earlier line once the latest file is gone,
  // so find looks from the newest line down for a file that exists.
  EXPECT_EQ(DownloadRecord(folder).find("7301", "视频"), "a_1.mp4");
  // A tab inside a field would break the tab-separated line, so add refuses it and writes nothing.
  EXPECT_FALSE(record.add("bad\tid", "视频", "a.mp4"));

  std::ifstream in(folder + DownloadRecord::kFileName);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // One line per accepted add in call order; the duplicate and the refused add left no line.
  EXPECT_EQ(text, "7301\t视频\ta_1.mp4\n7301\t封面\ta_1.jpg\n7301\t视频\ta_2.mp4\n");
}

// A record whose last line lost its line break (a write cut short, an edit by hand) keeps
// that line apart from the next one added, and both are found.
TEST(DownloadRecord, AddsAfterALastLineWithoutLineBreak) {
  test::TempDir dir;
  const std::string folder = dir.path().string() + "/";
  std::ofstream(folder + "a_1.mp4") << "x";
  std::ofstream(folder + "a_1.jpg") << "y";
  std::ofstream(folder + DownloadRecord::kFileName) << "7301\t视频\ta_1.mp4";
  DownloadRecord record(folder);
  EXPECT_TRUE(record.add("7301", "封面", "a_1.jpg"));
  EXPECT_EQ(record.find("7301", "视频"), "a_1.mp4");
  EXPECT_EQ(record.find("7301", "封面"), "a_1.jpg");
}

TEST(DownloadRecord, IgnoresNamesOutOfTheFolderAndTheRecordItself) {
  test::TempDir dir;
  const std::string folder = dir.path().string() + "/sub/";
  std::filesystem::create_directories(folder);
  std::ofstream(dir.file("secret.mp4")) << "x";
  std::ofstream(folder + DownloadRecord::kFileName)
      << "1\t视频\t../secret.mp4\n1\t封面\t" << DownloadRecord::kFileName << "\n";
  // A name climbing out of the folder with .. is ignored even though the file it reaches exists.
  EXPECT_EQ(DownloadRecord(folder).find("1", "视频"), std::nullopt);
  // The record itself is no saved file: a download to it would replace the record.
  EXPECT_EQ(DownloadRecord(folder).find("1", "封面"), std::nullopt);
}

// Zero bytes after a name, as a write cut short leaves them, would end the name early on
// disk and make it name the whole file where the partial file is meant.
TEST(DownloadRecord, IgnoresNamesHoldingZeroBytes) {
  test::TempDir dir;
  const std::string folder = dir.path().string() + "/";
  std::ofstream(folder + "a_1.mp4") << "x";
  std::ofstream(folder + DownloadRecord::kFileName)
      << "1\t视频\ta_1.mp4" + std::string(16, '\0') + "\n";
  EXPECT_EQ(DownloadRecord(folder).find("1", "视频"), std::nullopt);
}

}  // namespace
}  // namespace shiliu
