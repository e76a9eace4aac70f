#pragma once

#include <string>

#include "collection/episode_row.h"

namespace shiliu::ui {
class Form;
}

namespace shiliu {

// Rows of the collection window's episode list as EpisodeRow records. Any thread: a
// worker's calls go through the UI thread in the order they are made.

// Inserts the episode as a new row at index (0 on top, -1 at the end), with `status`
// ("待命" unless given) and no check mark. A worker does not wait for the row to be added.
void AddEpisodeRow(ui::Form& form, const EpisodeRow& episode, int index,
                   const std::string& status = kStandbyStatus);

// The fields of list row `row` (empty for a row that does not exist).
EpisodeRow EpisodeRowAt(const ui::Form& form, int row);

}  // namespace shiliu
