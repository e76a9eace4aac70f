#include "collection/gui/collection_parse.h"

#include "app/settings_file.h"
#include "bilibili/bili_client.h"
#include "bilibili/bili_list_link.h"
#include "collection/bili_list_listing.h"
#include "collection/collection_extractor.h"
#include "collection/gui/collection_controls.h"
#include "collection/gui/collection_window.h"
#include "collection/gui/cover_loader.h"
#include "collection/gui/episode_list_rows.h"
#include "collection/video_parts.h"
#include "links/pasted_link_texts.h"
#include "text/first_web_address.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/worker.h"
#include "video/bilibili_route.h"
#include "video/gui/post_to_open_window.h"

namespace shiliu {

using namespace collection_controls;

namespace {

constexpr char kBilibiliText[] =
    "我没有写 , 心情很累 , 主要是穷... 没找到工作\r\n已提供了解析地址及json参数 , 你自己写就好.";
constexpr char kUnreadableText[] =
    "解析失败！\r\n稍后重试，多次无效后，请换个再试！\r\n也可能是 COOKIE 失效，请更换；或 "
    "规则已失效请联系作者";
constexpr char kCompleteText[] = "恭喜！全部解析完成！";
constexpr char kPagedDetail[] = "全部解析完成！可能有部分无法解析！";
constexpr char kPagedText[] = "全部解析完成！可能有部分<不名原因>无法解析！";

// The not-a-collection message; a link understood as a page no window parses also says
// what it was taken for.
std::string NotCollectionText(const DouyinLink& link) {
  if (link.kind != LinkKind::kUnsupported) return kNotCollectionText;
  return std::string(kNotCollectionText) + "\r\n\r\n已识别：" + link.what +
         "\r\n合集窗口只解析 抖音合集 的分享链接。";
}

// A collection whose pages ran out of new episodes before its claimed total.
std::string FewerThanClaimedText(int claimed, int found) {
  return "合集标称 " + std::to_string(claimed) + " 集，实际找到 " + std::to_string(found) +
         " 集。\r\n后面的页没有新的剧集，已停止请求。";
}

}  // namespace

CollectionParse::CollectionParse(CollectionWindow& window, CoverLoader& covers,
                                 CollectionInfo& held)
    : m_window(window), m_covers(covers), m_held(held) {}

void CollectionParse::onParseClicked() {
  ui::Form& form = m_window.form();
  const std::string link = FirstWebAddress(ui::ClipboardText());
  if (link.empty()) {
    ui::ShowMessage(kNoLinkText, ui::kMessageError, "", form.window());
    return;
  }
  form.setText(kLinkLabel, link);
  form.setVisible(kLoadingPicture, true);
  form.setText(kParseButton, kBusyCaption);
  for (const char* label : {kTitleLabel, kCoverLabel, kVideoLabel, kMusicLabel})
    form.setText(label, "");
  form.setEnabled(kParseButton, false);
  form.deleteAllRows(kEpisodeList);

  if (link.find("douyin") != std::string::npos) {
    ui::StartWorker([this, link] { extract(link); });
    return;
  }
  if (IsBiliRouteAddress(link)) {
    const bool list = ReadBiliListLink(link).kind != BiliListLink::Kind::kNone;
    ui::StartWorker([this, link, list] { list ? listList(link) : listParts(link); });
    return;
  }
  if (link.find(".tv") != std::string::npos)
    ui::ShowMessage(kBilibiliText, ui::kMessageInformation, kNoticeTitle, form.window());
  restoreIdle();
  ui::ShowMessage(kOtherPlatformText, ui::kMessageOk, kNoticeTitle, form.window());
}

void CollectionParse::showSummary(const CollectionInfo& info, const std::string& coverHeaders) {
  ui::Form& form = m_window.form();
  form.setText(kEpisodesLabel, "更新至第 " + std::to_string(info.totalEpisodes) + " 集");
  form.setText(kCollectionTitleLabel, info.title);
  form.setText(kAuthorLabel, info.author);
  PostToOpenWindow(form, [this, info, coverHeaders] {
    m_held.totalEpisodes = info.totalEpisodes;
    m_held.coverUrl = info.coverUrl;
    m_covers.show(kCollectionCover, info.coverUrl, coverHeaders);
  });
}

void CollectionParse::extract(const std::string& link) {
  ui::Form& form = m_window.form();
  int claimed = 0;
  CollectionExtractor extractor(
      SettingsFile::DouyinSite(), [] { return SettingsFile::DouyinCookie(); },
      {.summary =
           [this, &claimed](const CollectionInfo& info) {
             claimed = info.totalEpisodes;
             showSummary(info);
           },
       .episode =
           [this](const EpisodeRow& episode) { AddEpisodeRow(m_window.form(), episode, 0); }});
  switch (extractor.Extract(link)) {
    case CollectionOutcome::kNotCollection:
      restoreIdle();
      ui::ShowMessage(NotCollectionText(extractor.linkRead()), ui::kMessageOk, kNoticeTitle,
                      form.window());
      break;
    case CollectionOutcome::kUnreadable:
      form.setText(kLandscapeDetail, kUnreadableText);
      ui::ShowMessage(kUnreadableText, ui::kMessageOk, kNoticeTitle, form.window());
      restoreIdle();
      break;
    case CollectionOutcome::kComplete:
      restoreIdle();
      ui::ShowMessage(kCompleteText, ui::kMessageOk, kNoticeTitle, form.window());
      break;
    case CollectionOutcome::kCompleteInPages:
      form.setText(kLandscapeDetail, kPagedDetail);
      ui::ShowMessage(kPagedText, ui::kMessageOk, kNoticeTitle, form.window());
      restoreIdle();
      break;
    case CollectionOutcome::kFewerThanClaimed: {
      const std::string text = FewerThanClaimedText(claimed, extractor.episodesFound());
      form.setText(kLandscapeDetail, text);
      ui::ShowMessage(text, ui::kMessageOk, kNoticeTitle, form.window());
      restoreIdle();
      break;
    }
  }
}

void CollectionParse::listParts(const std::string& link) {
  ui::Form& form = m_window.form();
  const BiliResult<BiliVideo> video = ReadLinkedVideo(StoredBiliClient(), link);
  if (!video.ok()) {
    restoreIdle();
    ui::ShowMessage(video.message(), ui::kMessageOk, kNoticeTitle, form.window());
    return;
  }
  // A video of one part is no collection; the video window takes it.
  if (video.value.pages.size() < 2) {
    restoreIdle();
    ui::ShowMessage(kNotCollectionText, ui::kMessageOk, kNoticeTitle, form.window());
    return;
  }
  showSummary(PartsSummary(video.value, link), BiliHeaderText());
  // Each row goes on top, so the last part ends up first, as the episodes of a collection.
  for (const EpisodeRow& part : PartRows(video.value)) AddEpisodeRow(form, part, 0);
  restoreIdle();
  ui::ShowMessage(kCompleteText, ui::kMessageOk, kNoticeTitle, form.window());
}

void CollectionParse::listList(const std::string& link) {
  ui::Form& form = m_window.form();
  const BiliListLink list = ReadBiliListLink(link);
  const BiliListingEnd end = ListBiliList(
      StoredBiliClient(), list, link,
      {.summary = [this](const CollectionInfo& info) { showSummary(info, BiliHeaderText()); },
       // Each row goes on top, as the episodes of a collection.
       .row = [this](const EpisodeRow& row,
                     const std::string& status) { AddEpisodeRow(m_window.form(), row, 0, status); },
       .stopped = &ui::WorkersShouldStop});
  const std::string message = BiliListingMessage(list, end);
  if (!message.empty() && end.rows > 0) form.setText(kLandscapeDetail, message);
  restoreIdle();
  ui::ShowMessage(message.empty() ? kCompleteText : message, ui::kMessageOk, kNoticeTitle,
                  form.window());
}

void CollectionParse::restoreIdle() {
  ui::Form& form = m_window.form();
  form.setText(kParseButton, kParseCaption);
  form.setEnabled(kParseButton, true);
  form.setVisible(kLoadingPicture, false);
}

}  // namespace shiliu
