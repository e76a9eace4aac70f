#pragma once

namespace shiliu {

namespace ui {
class Form;
}
class PictureShow;
class VideoDownloads;
class VideoWindow;
struct VideoRecord;

// The history list "超级列表框1": newest result on top, at most 18 rows, columns 0 number,
// 1 title, 2 cover, 3 video, 4 music, 5 original link, 6 orientation (only the number and
// the title are visible); an image post's row carries its picture list as row data. A
// click shows the row's result again and puts its link on the clipboard, a double click
// plays it (an image post: its pictures one after another and its music), a right click
// saves its video (an image post: its pictures). UI thread.
class VideoHistoryList {
 public:
  VideoHistoryList(VideoWindow& window, VideoDownloads& downloads, PictureShow& pictures);

  // Inserts a row on top with the given number. Any thread.
  static void AddRow(ui::Form& form, const VideoRecord& record, int number);

  void onClick();
  void onDoubleClick();
  void onRightClick();

 private:
  // Column 1 (the title) of the current row, or empty when no row is current.
  bool currentRowIsEmpty() const;

  VideoWindow& m_window;
  VideoDownloads& m_downloads;
  PictureShow& m_pictures;
  // Counts clicks, so that a cover fetched for an earlier click is not shown.
  int m_coverRequests = 0;
};

}  // namespace shiliu
