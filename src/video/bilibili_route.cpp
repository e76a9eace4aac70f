#include "video/bilibili_route.h"

#include <utility>

#include "app/settings_file.h"
#include "bilibili/bili_link.h"

namespace shiliu {

BiliClient StoredBiliClient() { return StoredBiliClient(SettingsFile::BilibiliCookie()); }

BiliClient StoredBiliClient(std::string cookie) {
  return BiliClient({SettingsFile::BilibiliApiSite(), SettingsFile::BilibiliShortLinkSite()},
                    std::move(cookie), SettingsFile::BilibiliStreamPreference());
}

bool ResolvedOnBilibili(const std::string& link) {
  return IsBiliRouteAddress(link) && SettingsFile::ServiceBase().empty();
}

}  // namespace shiliu
