#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "bilibili/bili_side_files.h"
#include "collection/episode_download.h"
#include "ui/download_batch.h"

namespace shiliu {

class CollectionWindow;

// The four download buttons: the marked episodes' videos, covers, music or all three go
// into the collection's folder below DownloadRoot (named by the cleaned collection title)
// as one batch on the program's download engine. While it runs, each row's status cell
// shows the kind and percent of its running item ("视频 37%"), the pressed button reads
// "停止下载" (pressing it stops the batch) and the other three are off. When a row's items
// have all ended, its status tells how its last item went; when the batch ends, a summary
// counts the items that arrived complete (or were there already) and those that did not,
// offering to open the folder. The parts of a Bilibili video are resolved as they are
// downloaded: "视频" is the part's two streams merged into one MP4, "音乐" its audio
// stream as ".m4a"; so are the videos and bangumi episodes of a Bilibili list, whose rows
// tell "会员专享" or "地区限制" when the site refuses them for that; their streams are
// chosen as the video window's B站 choosers ask, and the stream of a video saved is kept
// for the row (savedStream). With the "弹幕" and
// "字幕" boxes checked, such rows also get their danmaku and subtitles. A dead favourite
// ("已失效") is skipped. Hiding the window does not stop the batch. UI thread.
class CollectionDownloads {
 public:
  explicit CollectionDownloads(CollectionWindow& window);
  ~CollectionDownloads();

  // A download button: starts a batch of this type, or stops the running batch when the
  // button is the one that started it.
  void start(EpisodeDownloadType type);

  // The quality and codec of the stream a batch of this window saved as the video of the
  // part in `row` ("720P 高清 · AV1"); empty when none did, or the row holds another
  // episode since.
  std::string savedStream(int row) const;

 private:
  void begin(EpisodeDownloadType type);
  // The task that saves what `type` and `sides` select of a part row into the batch's
  // folder.
  ui::DownloadBatch::Task partTask(const EpisodeRow& part, EpisodeDownloadType type,
                                   SideFileChoice sides, int row) const;
  void setStatus(int row, const std::string& text);
  void end();
  void setButtons(bool running, EpisodeDownloadType type);

  CollectionWindow& m_window;
  std::shared_ptr<ui::DownloadBatch> m_batch;
  EpisodeDownloadType m_type = EpisodeDownloadType::kVideo;
  std::string m_folder;
  std::map<int, EpisodeRow> m_episodes;  // the batch's rows as they were when it started
  std::string m_caption;                 // of the pressed button, while it reads "停止下载"
  // What the part tasks tell of their rows: the status words of rows the site refused
  // (PartRefusalStatus) and the streams of videos saved now (SavePart's savedStream).
  struct RowNotes {
    std::mutex mutex;
    std::map<int, std::string> refusalByRow;
    std::map<int, std::string> streamByRow;
  };
  std::shared_ptr<RowNotes> m_rowNotes;
  // The stream of each row whose video a batch saved, with the row as it was then.
  std::map<int, std::pair<EpisodeRow, std::string>> m_savedStreams;
};

}  // namespace shiliu
