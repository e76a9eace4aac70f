/*
 * Turns an image post's picture files into stamped download jobs, replacing each job's path and
 * kind with those of the picture file.
 */
#include "video/picture_jobs.h"

#include "video/image_post.h"

namespace shiliu {

std::vector<MediaJob> PictureJobs(const std::string& base,
                                  const std::vector<std::string>& addresses, int row) {
  std::vector<MediaJob> jobs;
  for (const PictureFile& file : PictureFiles(base, addresses)) {
    MediaJob item = StampedMediaJob(kPictureMedia, file.url, base, row);
    item.job.path = file.path;
    item.job.kind = file.kind;
    // Lets the served content type replace the ".jpg" extension.
    item.job.extensionFromType = true;
    jobs.push_back(std::move(item));
  }
  return jobs;
}

}  // namespace shiliu
