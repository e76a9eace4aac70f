#include "video/stream_pair_save.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "support/folder_listing.h"
#include "support/temp_dir.h"

namespace shiliu::test {
namespace {

// A server of named resources: fetching an address it knows writes its body, anything
// else fails and leaves no file. Every fetch and merge is counted.
struct FakeStreams {
  std::set<std::string> known = {"v", "a", "c"};
  bool mergeWorks = true;
  std::string stopped;  // an address whose fetch is cancelled
  std::vector<std::string> fetched;
  std::vector<std::string> fetchedFiles;  // names of the files fetched into
  int merges = 0;

  StreamFetch fetch() {
    return [this](const std::string& url, const std::string& path, const MediaKind&) {
      fetched.push_back(url);
      fetchedFiles.push_back(path.substr(path.rfind('/') + 1));
      DownloadResult result;
      if (url == stopped) result.end = DownloadEnd::Cancelled;
      if (!known.contains(url)) return result;
      std::ofstream(path, std::ios::binary) << "body of " << url;
      result.end = DownloadEnd::Completed;
      result.path = path;
      return result;
    };
  }
  StreamMerge merge() {
    return [this](const std::string& video, const std::string& audio, const std::string& out) {
      ++merges;
      if (!mergeWorks) return std::string("no moov");
      std::ifstream v(video), a(audio);
      std::ofstream(out) << v.rdbuf() << "+" << a.rdbuf();
      return std::string();
    };
  }
};

struct SaveCase {
  const char* what;
  std::string music;  // the audio stream's address; empty for a single-file video
  MediaSelection selection;
  bool mergeWorks;
  std::set<std::string> known;
  std::vector<std::string> files;  // left in the folder, by extension after "b"
  std::string lines;
  std::vector<std::string> fetched;
  bool playable;
};

TEST(SaveStreamPair, SavesWhatTheSelectionAsks) {
  const std::string ok = "【 视 频 】：下载成功！\r\n";
  const std::string failed = "【 视 频 】：下载失败！请复制地址人工下载！\r\n";
  const std::string merged = std::string(kMergeFailedLine) + "\r\n";
  const SaveCase cases[] = {
      {"video: streams merged, then removed",
       "a",
       {.video = true},
       true,
       {"v", "a", "c"},
       {"b.mp4"},
       ok,
       {"a", "v"},
       true},
      {"video and music: audio fetched once and kept",
       "a",
       {.video = true, .music = true},
       true,
       {"v", "a", "c"},
       {"b.m4a", "b.mp4"},
       ok + "【 音 乐 】：下载成功！",
       {"a", "v"},
       true},
      {"single-file video: fetched as it is, music not taken",
       "",
       {.video = true, .music = true},
       true,
       {"v", "c"},
       {"b.mp4"},
       ok,
       {"v"},
       true},
      {"merge fails: both streams stay",
       "a",
       {.video = true},
       false,
       {"v", "a", "c"},
       {"b.audio.m4s", "b.video.m4s"},
       merged,
       {"a", "v"},
       false},
      {"audio stream missing: video not fetched, no merge",
       "a",
       {.video = true},
       true,
       {"v", "c"},
       {},
       failed,
       {"a"},
       false},
      {"cover and music button",
       "a",
       {.cover = true, .requested = 3},
       true,
       {"v", "a", "c"},
       {"b.jpg", "b.m4a"},
       "【 封 面 】：下载成功！\r\n【 音 乐 】：下载成功！",
       {"a", "c"},
       false},
      {"failures first; the fetched audio stream stays",
       "a",
       {.video = true, .cover = true},
       true,
       {"a", "c"},
       {"b.audio.m4s", "b.jpg"},
       failed + "【 封 面 】：下载成功！\r\n",
       {"a", "v", "c"},
       false},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    FakeStreams streams;
    streams.known = c.known;
    streams.mergeWorks = c.mergeWorks;
    const VideoRecord shown{"标题", "c", "v", c.music, "https://www.bilibili.com/video/BV1x", 1};
    const StreamPairReport report =
        SaveStreamPair(shown, c.selection, dir.file("b"), streams.fetch(), streams.merge());
    EXPECT_EQ(EntryNames(dir.path().string()), c.files);
    EXPECT_EQ(report.Lines(), c.lines);
    EXPECT_EQ(streams.fetched, c.fetched);
    EXPECT_EQ(report.videoFile.empty(), !c.playable);
    if (c.playable) {
      EXPECT_EQ(report.videoFile, dir.file("b.mp4"));
    }
  }
}

// How each item ended, for lists whose status cells and summary count items: a merged
// file already there is kept without a fetch unless an unfinished merge left a stream
// file beside it; a stopped fetch stops the item it served.
TEST(SaveStreamPair, TellsHowEachItemEnded) {
  struct EndCase {
    const char* what;
    std::vector<std::string> before;  // files in the folder before the save
    std::string stopped;
    MediaSelection selection;
    std::vector<std::string> fetched;
    DownloadEnd video, music;
  };
  const DownloadEnd done = DownloadEnd::Completed, present = DownloadEnd::AlreadyPresent,
                    failed = DownloadEnd::Failed, stopped = DownloadEnd::Cancelled;
  const EndCase cases[] = {
      {"merged before", {"b.mp4"}, "", {.video = true}, {}, present, failed},
      {"merged before, music still fetched",
       {"b.mp4"},
       "",
       {.video = true, .music = true},
       {"a"},
       present,
       done},
      {"a merge left unfinished",
       {"b.mp4", "b.video.m4s"},
       "",
       {.video = true},
       {"a", "v"},
       done,
       failed},
      {"audio stopped", {}, "a", {.video = true, .music = true}, {"a"}, stopped, stopped},
      {"video stream stopped", {}, "v", {.video = true}, {"a", "v"}, stopped, failed},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    for (const std::string& name : c.before) std::ofstream(dir.file(name)) << "earlier";
    FakeStreams streams;
    streams.stopped = c.stopped;
    if (!c.stopped.empty()) streams.known.erase(c.stopped);
    const VideoRecord shown{"标题", "c", "v", "a", "https://www.bilibili.com/video/BV1x", 1};
    const StreamPairReport report =
        SaveStreamPair(shown, c.selection, dir.file("b"), streams.fetch(), streams.merge());
    EXPECT_EQ(streams.fetched, c.fetched);
    EXPECT_EQ(report.video, c.video);
    EXPECT_EQ(report.music, c.music);
  }
}

// A video saved now says which stream it came from; one found saved before, or a merge
// that failed, says what it always said.
TEST(SaveStreamPair, TheLineOfAVideoSavedNowNamesItsStream) {
  const struct {
    const char* what;
    std::vector<std::string> before;
    bool mergeWorks;
    std::string lines;
  } cases[] = {
      {"merged now", {}, true, "【 视 频 】：下载成功！720P 高清 · AV1\r\n"},
      {"merged before", {"b.mp4"}, true, "【 视 频 】：下载成功！\r\n"},
      {"merge failed", {}, false, std::string(kMergeFailedLine) + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    for (const std::string& name : c.before) std::ofstream(dir.file(name)) << "earlier";
    FakeStreams streams;
    streams.mergeWorks = c.mergeWorks;
    VideoRecord shown{"标题", "c", "v", "a", "https://www.bilibili.com/video/BV1x", 1};
    shown.streamName = "720P 高清 · AV1";
    const StreamPairReport report =
        SaveStreamPair(shown, {.video = true}, dir.file("b"), streams.fetch(), streams.merge());
    EXPECT_EQ(report.Lines(), c.lines);
  }
}

// The streams go into files named by their tags, so that the streams a later save
// chooses never continue an earlier save's files; only a whole merge clears them all,
// and a merge that fails leaves a merged file that was already there as it was.
TEST(SaveStreamPair, StreamFilesCarryTheirTagsAndOnlyAWholeMergeClearsThem) {
  struct TagCase {
    const char* what;
    std::vector<std::string> before;  // files in the folder before the save
    MediaSelection selection;
    bool mergeWorks;
    std::vector<std::string> fetchedFiles;
    std::vector<std::string> after;
  };
  const TagCase cases[] = {
      {"an earlier stream's leftovers go with the merge",
       {"b.32-avc.video.m4s.part", "b.32-avc.video.m4s.part.meta", "b.video.m4s"},
       {.video = true},
       true,
       {"b.30280.audio.m4s", "b.80-avc.video.m4s"},
       {"b.mp4"}},
      {"the music file serves the merge and stays",
       {"b.32-avc.video.m4s"},
       {.video = true, .music = true},
       true,
       {"b.m4a", "b.80-avc.video.m4s"},
       {"b.m4a", "b.mp4"}},
      {"a failed merge keeps every stream file and the whole file there before",
       {"b.mp4", "b.32-avc.video.m4s"},
       {.video = true},
       false,
       {"b.30280.audio.m4s", "b.80-avc.video.m4s"},
       {"b.30280.audio.m4s", "b.32-avc.video.m4s", "b.80-avc.video.m4s", "b.mp4"}},
  };
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    for (const std::string& name : c.before) std::ofstream(dir.file(name)) << "earlier " << name;
    FakeStreams streams;
    streams.mergeWorks = c.mergeWorks;
    const VideoRecord shown{"标题", "c", "v", "a", "https://www.bilibili.com/video/BV1x", 1};
    SaveStreamPair(shown, c.selection, dir.file("b"), streams.fetch(), streams.merge(),
                   {"80-avc", "30280"});
    EXPECT_EQ(streams.fetchedFiles, c.fetchedFiles);
    EXPECT_EQ(EntryNames(dir.path().string()), c.after);
    if (!c.mergeWorks) {
      std::ifstream merged(dir.file("b.mp4"));
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(merged), {}), "earlier b.mp4");
    }
  }
}

}  // namespace
}  // namespace shiliu::test
