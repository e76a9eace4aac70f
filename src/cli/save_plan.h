#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bilibili/bili_client.h"
#include "cli/cli_options.h"
#include "collection/link_resolution.h"
#include "download/download_job.h"
#include "download/job_wait.h"

namespace shiliu::cli {

// Files that take more than one plain fetch (a Bilibili video's two streams fetched and
// merged, a part resolved first): `run` fetches through the JobFetch it is given and
// returns how each of `items` (the kind and file of each) ended, in order.
struct SaveTask {
  std::vector<DownloadJob> items;
  std::function<std::vector<DownloadEnd>(const JobFetch& fetch)> run;
};

// What `get` saves of one resolved link, named as the windows name it: a single work's
// files straight into `root` (ending in "/") under one stamped base, as the video window
// saves them; a list's items into the folder the collection window makes for the list's
// title below `root`, each named NumberedFileBase(number, title). Dead favourites
// ("已失效") are left out, as the collection window leaves them.
struct SavePlan {
  std::string folder;  // where the files go; made before the first one
  std::vector<DownloadJob> jobs;
  std::vector<SaveTask> tasks;
};

SavePlan PlanSaves(const ResolvedLink& resolved, const MediaChoice& kinds,
                   const std::string& root, const BiliClient& client);

}  // namespace shiliu::cli
