#pragma once

#include <string>

#include "bilibili/bili_client.h"

namespace shiliu {

// A Bilibili client as the settings file sets it up: the sites under "B站站点" and
// "B站短链" (the public ones when absent), the login cookie under "哔哩CK" (a guest
// when empty) and the streams to choose under "B站清晰度" and "B站编码". Read afresh on
// every call, like every setting.
BiliClient StoredBiliClient();
// The same with `cookie` as the login cookie in place of the stored one.
BiliClient StoredBiliClient(std::string cookie);

// Whether a result of `link` comes from resolving it here: a link the B站 route takes
// while no parsing service is set under "B站接口". Such a result's addresses are Bilibili
// streams, which need the site's headers and which the player cannot fetch itself.
bool ResolvedOnBilibili(const std::string& link);

}  // namespace shiliu
