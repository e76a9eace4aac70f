#include "app/media_job.h"

#include "download/work_key.h"

namespace shiliu {

MediaJob StampedMediaJob(const MediaKind& kind, const std::string& url, const std::string& base,
                         int row) {
  MediaJob item;
  item.kind = &kind;
  item.job.url = url;
  item.job.path = base + kind.extension;
  item.job.kind = kind.name;
  item.job.row = row;
  if (!url.empty()) item.job.workId = WorkKeyForAddress(url);
  return item;
}

}  // namespace shiliu
