#include "video/bilibili_route.h"

#include "app/settings_file.h"
#include "bilibili/bili_link.h"

namespace shiliu {

BiliClient StoredBiliClient() {
  return BiliClient({SettingsFile::BilibiliApiSite(), SettingsFile::BilibiliShortLinkSite()},
                    SettingsFile::BilibiliCookie(), SettingsFile::BilibiliStreamPreference());
}

bool ResolvedOnBilibili(const std::string& link) {
  return IsBiliRouteAddress(link) && SettingsFile::ServiceBase().empty();
}

}  // namespace shiliu
