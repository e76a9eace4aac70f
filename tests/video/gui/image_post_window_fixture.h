#pragma once

#include <string>
#include <vector>

#include "video/gui/video_window_fixture.h"
#include "video/video_record.h"

namespace shiliu::test {

// The video window with the note of the fixture page on the fake sites: three pictures
// served as WebP, WebP and PNG, a tall cover and the background music. The share link
// answers with shareAnswer(), which a suite chooses.
class ImagePostWindowTest : public VideoWindowTest {
 protected:
  ImagePostWindowTest();

  static constexpr char kNoteId[] = "7273686161997090107";

  struct Served {
    const char* ext;       // in the address
    const char* type;      // served Content-Type
    const char* savedExt;  // of the saved file
  };

  void SetUp() override;
  virtual std::string shareAnswer() const = 0;

  // The record the parse of the note gives.
  VideoRecord noteRecord(const std::string& link) const;

  // After a parse of `link` to the note: its labels filled, its music playing unseen
  // while its pictures take turns in the tall area, the detail label ending in
  // `savedLines` (the download report), and the note kept in the history.
  void expectNoteShownAndRemembered(const std::string& link, const std::string& savedLines);

  // With the note stored in the history below a video, opens the window, shows the note's
  // row and plays it: its labels filled, its music playing unseen, its three pictures
  // arrived. Gives the stored note.
  VideoRecord restoreAndPlayNoteFromHistory();

  const std::vector<Served> kPictures;
  const std::vector<std::string> m_pictureBytes;
};

}  // namespace shiliu::test
