/*
 * Wires the option controls so every change is written straight to the settings file, and handles
 * the cookie button. The cookie button picks the Bilibili or Douyin kind by the service route
 * radio, checks the clipboard for that kind's marker and stores the text through the kind's store
 * function.
 */
#include "video/gui/video_options.h"

#include <string>

#include "app/settings_file.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "video/gui/video_controls.h"

namespace shiliu {

using namespace video_controls;

namespace {

constexpr char kNotACookieText[] =
    " 你的 剪辑板中 不是有效的 Cookie ! 只需两参数\r\n\r\n__ac_nonce=值;__ac_signature=值;\r\n\r\n "
    "注：先复制 Cookie 后再点击 CK";
constexpr char kNotABilibiliCookieText[] =
    " 你的 剪辑板中 不是有效的 B站 Cookie ! 需登录后的参数\r\n\r\nSESSDATA=值;\r\n\r\n "
    "注：先复制 Cookie 后再点击 CK";
constexpr char kCookieStoredText[] = "设置 Cookie 成功";
constexpr char kCookieNotStoredText[] = "Cookie 保存失败 ! 请检查 视频配置.ini 是否可写";

// Which cookie the button takes: the one of the checked route. A login cookie is a
// credential, so no message ever repeats the clipboard text.
struct CookieKind {
  const char* marker;   // the cookie pair a usable cookie must hold
  const char* refusal;  // shown when the clipboard lacks it
  bool (*store)(const std::string&);
};

constexpr CookieKind kDouyinCookie{"__ac_nonce=", kNotACookieText, &SettingsFile::SetDouyinCookie};
constexpr CookieKind kBilibiliCookie{"SESSDATA=", kNotABilibiliCookieText,
                                     &SettingsFile::SetBilibiliCookie};

void StoreCookieFromClipboard(ui::Form& form) {
  // Anything but the service route checked, including no route at all, takes the Douyin kind.
  const CookieKind& kind = form.isChecked(kServiceRouteRadio) ? kBilibiliCookie : kDouyinCookie;
  const std::string cookie = ui::ClipboardText();
  const char* text = kind.refusal;
  // The marker may stand anywhere in the text; "x=1; SESSDATA=abc" passes on the B站 route.
  if (cookie.find(kind.marker) != std::string::npos) {
    // The store function's result picks the success or the failure message.
    text = kind.store(cookie) ? kCookieStoredText : kCookieNotStoredText;
  }
  ui::ShowMessage(text, ui::kMessageError, kNoticeTitle, form.window());
}

}  // namespace

void WireVideoOptions(ui::Form& form) {
  const std::pair<const char*, const char*> boxes[] = {
      {kVideoBox, "视频"}, {kCoverBox, "封面"}, {kMusicBox, "音频"}, {kAutoplayBox, "自动播放"}};
  for (const auto& [box, key] : boxes) {
    // Only writes the flag; no initial box state is set here.
    form.onClick(box, [&form, box, key] { SettingsFile::WriteFlag(key, form.isChecked(box)); });
  }
  // Every edit writes the text as it stands, without checking that it is a number.
  form.onTextChanged(kPlayCountEdit, [](const std::string& text) {
    SettingsFile::Write(kVideoSection, "重复播放", text);
  });
  // The route is stored as "3" for the service route and "4" for the Douyin route.
  form.onClick(kServiceRouteRadio, [] { SettingsFile::Write(kVideoSection, "默认接口", "3"); });
  form.onClick(kDouyinRouteRadio, [] { SettingsFile::Write(kVideoSection, "默认接口", "4"); });
  form.onClick(kCookieButton, [&form] { StoreCookieFromClipboard(form); });
  // The chosen item's text is stored as is, not its index.
  form.onItemChosen(kQualityChooser, [](const std::string& text) {
    SettingsFile::Write(kVideoSection, kBiliQualityKey, text);
  });
  form.onItemChosen(kCodecChooser, [](const std::string& text) {
    SettingsFile::Write(kVideoSection, kBiliCodecKey, text);
  });
}

}  // namespace shiliu
