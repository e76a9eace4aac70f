/*
 * Maps a parse that gave no result to the text the user is shown, preferring text the outcome
 * carries over the fixed messages.
 */
#include "video/parse_failure_text.h"

namespace shiliu {

namespace {

constexpr char kNoIdentifierText[] =
    "解析失败 ! 或 链接格式错误 , 比如:\r\nhttps://v.douyin.com/iRNBho6u/";
constexpr char kNoVideoDataText[] =
    "解析失败！\r\n稍后重试，多次无效后，请换个再试！\r\n也可能是 COOKIE 失效，请更换；或 "
    "规则已失效请联系作者";

// One message for a link that was understood but is nothing this window parses.
std::string UnsupportedLinkText(const std::string& what) {
  return "已识别：" + what +
         "\r\n视频窗口暂不支持解析此类链接。\r\n\r\n可解析：抖音作品（视频、图文）的分享链接；"
         "合集链接会转到合集窗口，博主主页链接会转到主页窗口。";
}

}  // namespace

std::string ParseFailureText(const VideoParseOutcome& outcome) {
  using Status = VideoParseOutcome::Status;
  switch (outcome.status) {
    case Status::kNoIdentifier:
      return kNoIdentifierText;
    case Status::kNoVideoData:
      // Priority: the outcome's own failure text, then the service's answer, then the general
      // message.
      if (!outcome.failureText.empty()) return outcome.failureText;
      if (!outcome.serviceAnswer.empty()) return outcome.serviceAnswer;
      return kNoVideoDataText;
    case Status::kUnsupportedLink:
      return UnsupportedLinkText(outcome.link.what);
    // Results, and links handed to another window, fall through to an empty text.
    case Status::kPublished:
    case Status::kCollectionLink:
    case Status::kUserLink:
      break;
  }
  return {};
}

}  // namespace shiliu
