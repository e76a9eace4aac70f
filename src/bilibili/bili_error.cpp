/*
 * Maps failures to the messages the user sees, and the site's answer codes to failure kinds.
 * BiliErrorForCode turns a code into a kind, and BiliErrorMessage gives each kind a fixed text;
 * only the risk control text names the code.
 */
#include "bilibili/bili_error.h"

namespace shiliu {

std::string BiliErrorMessage(BiliError error, int apiCode) {
  switch (error) {
    case BiliError::kNone:
      return {};
    case BiliError::kBadLink:
      return "无法识别的B站视频链接";
    case BiliError::kNetwork:
      return "无法连接B站，请检查网络后重试";
    case BiliError::kUnavailable:
      return "视频不存在、已删除或未公开";
    case BiliError::kRegionLocked:
      return "该视频有地区限制，当前地区无法观看";
    case BiliError::kPaidContent:
      return "番剧、课程和付费视频无法解析";
    case BiliError::kMembersOnly:
      return "该剧集为大会员专享，当前账号无法观看";
    case BiliError::kRiskControl:
      // With no code given, -412 is shown: apiCode 0 gives "代码 -412", while -352 shows -352.
      return "请求被B站风控拦截（代码 " + std::to_string(apiCode == 0 ? -412 : apiCode) +
             "），请稍后再试，或设置哔哩CK后重试";
    case BiliError::kAccessDenied:
      return "B站拒绝了访问，该视频可能需要登录";
    case BiliError::kBadAnswer:
      return "B站返回了无法读取的数据";
    case BiliError::kNoStream:
      return "没有找到可下载的视频流";
  }
  // Reached only for a value outside the listed kinds, which gives no text.
  return {};
}

BiliError BiliErrorForCode(int apiCode) {
  switch (apiCode) {
    case 0:
      return BiliError::kNone;
    case -400:
      return BiliError::kBadLink;
    case -404:   // no such video
    case 62002:  // hidden
    case 62004:  // under review
    case 62012:  // visible to the uploader only
      return BiliError::kUnavailable;
    // The code alone is read as a region lock here; the bangumi playurl reader tells members-only
    // answers apart on its own.
    case -10403:
      return BiliError::kRegionLocked;
    case 87007:  // for paying supporters only
    case 87008:
      return BiliError::kPaidContent;
    case -412:
    case -352:
      return BiliError::kRiskControl;
    case -101:  // not logged in
    case -403:
      return BiliError::kAccessDenied;
    // Any code not listed, positive ones included, counts as an unreadable answer.
    default:
      return BiliError::kBadAnswer;
  }
}

}  // namespace shiliu
