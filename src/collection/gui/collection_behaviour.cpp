/*
 * Wires each control of the collection window to the part of the behaviour that handles it. The
 * copy buttons put their label's text on the clipboard, and the four download buttons all call
 * CollectionDownloads::start with their own type. The parts share m_covers and m_held by
 * reference, so a parse or import seen by one is seen by the others.
 */
#include "collection/gui/collection_behaviour.h"

#include <utility>

#include "collection/gui/collection_controls.h"
#include "collection/gui/collection_window.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "video/gui/side_file_boxes.h"

namespace shiliu {

using namespace collection_controls;

// Members are built in declaration order, not list order: m_held and m_covers exist before the
// parts that take them. m_list receives m_downloads before it is constructed, so m_list may only
// store the reference at this point.
CollectionBehaviour::CollectionBehaviour(CollectionWindow& window)
    : m_covers(window.form()),
      m_parse(window, m_covers, m_held),
      m_list(window, m_covers, m_downloads),
      m_downloads(window),
      m_transfer(window, m_covers, m_held) {
  ui::Form& form = window.form();
  form.onClick(kParseButton, [this] { m_parse.onParseClicked(); });

  form.onClick(kEpisodeList, [this] { m_list.onClick(); });
  form.onDoubleClick(kEpisodeList, [this] { m_list.onDoubleClick(); });
  form.onRightClick(kEpisodeList, [this] { m_list.onRightClick(); });
  form.onClick(kSelectAllButton, [this] { m_list.selectAll(); });
  form.onClick(kInvertButton, [this] { m_list.invertSelection(); });

  const std::pair<const char*, const char*> copyButtons[] = {{kCopyTitleButton, kTitleLabel},
                                                             {kCopyCoverButton, kCoverLabel},
                                                             {kCopyVideoButton, kVideoLabel},
                                                             {kCopyMusicButton, kMusicLabel}};
  for (const auto& [button, label] : copyButtons)
    form.onClick(button, [&form, label] { ui::SetClipboardText(form.text(label)); });

  const std::pair<const char*, EpisodeDownloadType> downloadButtons[] = {
      {kDownloadVideoButton, EpisodeDownloadType::kVideo},
      {kDownloadCoverButton, EpisodeDownloadType::kCover},
      {kDownloadMusicButton, EpisodeDownloadType::kMusic},
      {kDownloadAllButton, EpisodeDownloadType::kAll}};
  for (const auto& [button, type] : downloadButtons)
    form.onClick(button, [this, type] { m_downloads.start(type); });
  WireSideFileBoxes(form);

  form.onClick(kExportButton, [this] { m_transfer.exportMarked(); });
  form.onClick(kImportButton, [this] { m_transfer.importFile(); });
}

}  // namespace shiliu
