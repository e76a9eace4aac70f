#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "bilibili/bili_wbi.h"

namespace shiliu {

// The signing keys of the day, shared by every thread of the process. The site rotates
// them daily, so a value fetched on another day (UTC date) counts as stale.
class WbiKeyCache {
 public:
  using Fetch = std::function<WbiKeys()>;

  // The process-wide cache.
  static WbiKeyCache& instance();

  // The cached keys of `day`, or (when there are none for that day, or `refresh` is set)
  // fresh ones from `fetch`. Fetched keys are kept only when not empty. The lock is held
  // while fetching, so threads that need keys at once fetch them once.
  WbiKeys keys(const std::string& day, const Fetch& fetch, bool refresh = false);

  // Forgets the cached keys.
  void clear();

  // Today's date in UTC as "YYYY-MM-DD".
  static std::string today();

 private:
  std::mutex m_mutex;
  std::string m_day;
  WbiKeys m_keys;
};

}  // namespace shiliu
