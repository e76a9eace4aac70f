#include "collection/gui/episode_list_rows.h"

#include <utility>

#include "collection/gui/collection_controls.h"
#include "ui/form.h"
#include "ui/ui_thread.h"
#include "video/gui/post_to_open_window.h"
#include "video/image_post.h"

namespace shiliu {

using namespace collection_controls;

namespace {

// Where each field of a record sits in the list.
constexpr std::pair<int, std::string EpisodeRow::*> kCells[] = {
    {kNumberColumn, &EpisodeRow::number},  {kTitleColumn, &EpisodeRow::title},
    {kCoverColumn, &EpisodeRow::coverUrl}, {kVideoColumn, &EpisodeRow::videoUrl},
    {kMusicColumn, &EpisodeRow::musicUrl}, {kOrientationColumn, &EpisodeRow::orientation}};

}  // namespace

void AddEpisodeRow(ui::Form& form, const EpisodeRow& episode, int index,
                   const std::string& status) {
  auto add = [&form, episode, index, status] {
    const int row = form.insertRow(kEpisodeList, index);
    for (const auto& [column, field] : kCells)
      form.setCellText(kEpisodeList, row, column, episode.*field);
    form.setCellText(kEpisodeList, row, kStatusColumn, status);
    form.setRowData(kEpisodeList, row, ImageListText(episode.imageUrls));
  };
  // A worker hands the whole row over in one trip and goes on without waiting for it.
  if (ui::IsUiThread()) {
    add();
  } else {
    PostToOpenWindow(form, std::move(add));
  }
}

EpisodeRow EpisodeRowAt(const ui::Form& form, int row) {
  EpisodeRow episode;
  for (const auto& [column, field] : kCells)
    episode.*field = form.cellText(kEpisodeList, row, column);
  episode.imageUrls = ReadImageList(form.rowData(kEpisodeList, row));
  return episode;
}

}  // namespace shiliu
