/*
 * Builds the LinkSites for resolving links from the settings file's cookies, letting a cookies.txt
 * override each site's cookie separately.
 */
#include "cli/stored_sites.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "app/settings_file.h"
#include "cli/cookie_file.h"
#include "video/bilibili_route.h"

namespace shiliu::cli {

bool StoredSites(const std::string& cookieFile, LinkSites& sites, std::string& error) {
  std::string douyinCookie = SettingsFile::DouyinCookie();
  std::string bilibiliCookie = SettingsFile::BilibiliCookie();
  if (!cookieFile.empty()) {
    std::ifstream in(cookieFile, std::ios::binary);
    std::stringstream text;
    // An empty file is refused too: inserting a stream buffer that yields no characters sets
    // failbit.
    if (!in || !(text << in.rdbuf())) {
      error = "无法读取 cookie 文件：" + cookieFile;
      return false;
    }
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const SiteCookies cookies = ReadCookieFile(
        text.str(), {SettingsFile::DouyinSite(), SettingsFile::BilibiliApiSite()}, now);
    // A site the file holds no cookie for keeps its settings cookie rather than losing it.
    if (!cookies.douyin.empty()) douyinCookie = cookies.douyin;
    if (!cookies.bilibili.empty()) bilibiliCookie = cookies.bilibili;
  }
  sites = {SettingsFile::DouyinSite(), std::move(douyinCookie),
           StoredBiliClient(std::move(bilibiliCookie)), SettingsFile::ServiceBase()};
  return true;
}

}  // namespace shiliu::cli
