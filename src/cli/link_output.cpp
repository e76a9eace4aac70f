/*
 * Formats a ResolvedLink for info and list, either as labelled text lines or as JSON lines. The
 * JSON is built with nlohmann's ordered_json, so the fields keep the order they are written in.
 * For a list, the title, author and cover come from the summary; for a single work they come from
 * the record. Video, music and images always come from the record.
 */
#include "cli/link_output.h"

#include <nlohmann/json.hpp>

namespace shiliu::cli {

namespace {

using Kind = ResolvedLink::Kind;

std::string JsonLine(const nlohmann::ordered_json& object) {
  // Texts from the sites are written as they came; bytes that are no UTF-8 become U+FFFD.
  return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

nlohmann::ordered_json RowJson(const ListedItem& item) {
  return {{"number", item.row.number},
          {"title", item.row.title},
          {"link", item.row.videoUrl},
          {"status", item.status}};
}

// An empty value prints no line, so the text omits fields a kind lacks; the JSON keeps those
// fields as empty strings.
void AddLine(std::string& text, const char* label, const std::string& value) {
  if (!value.empty()) text += std::string(label) + "：" + value + "\n";
}

}  // namespace

// These names are the JSON's "kind" values. kFailed and values outside the enum give "failed".
std::string KindName(Kind kind) {
  switch (kind) {
    case Kind::kVideo:
      return "video";
    case Kind::kImagePost:
      return "image_post";
    case Kind::kBilibiliVideo:
      return "bilibili_video";
    case Kind::kCollection:
      return "collection";
    case Kind::kPartList:
      return "part_list";
    case Kind::kBilibiliList:
      return "bilibili_list";
    case Kind::kUserPage:
      return "user";
    case Kind::kFailed:
      break;
  }
  return "failed";
}

std::string KindWord(Kind kind) {
  switch (kind) {
    case Kind::kVideo:
      return "抖音视频";
    case Kind::kImagePost:
      return "抖音图文";
    case Kind::kBilibiliVideo:
      return "B站视频";
    case Kind::kCollection:
      return "抖音合集";
    case Kind::kPartList:
      return "B站分P视频";
    case Kind::kBilibiliList:
      return "B站列表";
    case Kind::kUserPage:
      return "抖音博主主页";
    case Kind::kFailed:
      break;
  }
  return "解析失败";
}

std::string InfoText(const ResolvedLink& resolved) {
  const bool list = resolved.isList();
  std::string text;
  AddLine(text, "链接", resolved.link);
  AddLine(text, "类型", KindWord(resolved.kind));
  AddLine(text, "标题", list ? resolved.summary.title : resolved.record.title);
  AddLine(text, "作者", list ? resolved.summary.author : resolved.record.author);
  AddLine(text, "封面", list ? resolved.summary.coverUrl : resolved.record.coverUrl);
  AddLine(text, "视频", resolved.record.videoUrl);
  AddLine(text, "音乐", resolved.record.musicUrl);
  // Image labels count from 1, so the first address prints as 图片1.
  for (std::size_t i = 0; i < resolved.record.imageUrls.size(); ++i)
    AddLine(text, ("图片" + std::to_string(i + 1)).c_str(), resolved.record.imageUrls[i]);
  if (list) {
    // The count line prints for any list, even an empty one, which shows 共 0 项.
    text += "共 " + std::to_string(resolved.items.size()) + " 项：\n";
    for (const ListedItem& item : resolved.items) {
      text += "  " + item.row.number + "\t" + item.row.title;
      if (!item.status.empty()) text += "\t" + item.status;
      // The status is written only when present, so a text row has three or four tab-separated
      // fields, with the link always last.
      text += "\t" + item.row.videoUrl + "\n";
    }
  }
  return text;
}

std::string InfoJson(const ResolvedLink& resolved) {
  const bool list = resolved.isList();
  // items starts as an empty array, so a single work's JSON has "items":[] rather than null.
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (const ListedItem& item : resolved.items) items.push_back(RowJson(item));
  return JsonLine({{"link", resolved.link},
                   {"kind", KindName(resolved.kind)},
                   {"title", list ? resolved.summary.title : resolved.record.title},
                   {"author", list ? resolved.summary.author : resolved.record.author},
                   {"cover", list ? resolved.summary.coverUrl : resolved.record.coverUrl},
                   {"video", resolved.record.videoUrl},
                   {"music", resolved.record.musicUrl},
                   {"images", resolved.record.imageUrls},
                   {"items", items}});
}

std::string ListText(const ResolvedLink& resolved) {
  std::string text;
  for (const ListedItem& item : resolved.items)
    text += item.row.number + "\t" + item.row.title + "\t" + item.status + "\n";
  return text;
}

std::string ListJson(const ResolvedLink& resolved) {
  std::string text;
  for (const ListedItem& item : resolved.items) {
    text += JsonLine(RowJson(item));
  }
  return text;
}

}  // namespace shiliu::cli
