/*
 * Carries out a SavePlan. Plain jobs go to the download engine, whose callbacks report each end
 * later. Tasks run on worker threads whose fetch calls block until each step ends. Every end
 * passes through EndReport under its mutex: it clears the bars, prints saved paths or a failure
 * line, tallies the SaveCount and wakes waitFor. RunSavePlan returns once the ends reported reach
 * the count of jobs plus task items.
 */
#include "cli/save_run.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "app/media_kinds.h"
#include "collection/episode_download.h"
#include "download/job_wait.h"

namespace shiliu::cli {

namespace {

namespace fs = std::filesystem;

// The files an item that ended well stands for: its own, or for subtitles, one SRT per
// language beside the video ("<name>.zh-CN.srt" for the item "<name>.srt"); none when the
// video has no subtitles.
std::vector<std::string> SavedFiles(const DownloadJob& job, const std::string& file) {
  // Example: for the item dir/clip.srt the prefix is "clip.", so dir/clip.zh-CN.srt matches and
  // dir/clipped.en.srt does not.
  if (job.kind != kSubtitleMedia.name) return {file};
  const fs::path item = fs::u8path(file);
  const std::string stem = item.stem().string() + ".";
  std::vector<std::string> files;
  std::error_code error;
  // If the folder cannot be listed, error is set and no path is printed, yet the item still counts
  // as saved.
  for (const auto& entry : fs::directory_iterator(item.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(stem, 0) == 0 && entry.path().extension() == kSubtitleMedia.extension)
      files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Counts and reports the ends of one plan's files from any thread.
class EndReport {
 public:
  EndReport(const std::string& link, ProgressDisplay& display, std::FILE* saved,
            std::FILE* errors)
      : m_link(link), m_display(display), m_saved(saved), m_errors(errors) {}

  void ended(const DownloadJob& job, DownloadEnd end, const std::string& path,
             const std::string& reason) {
    // An empty path falls back to the job's planned path.
    const std::string file = path.empty() ? job.path : path;
    std::lock_guard lock(m_mutex);
    // The bars leave the terminal while stdout and stderr get their lines, and come back
    // under the line of the ended file.
    m_display.clear();
    switch (end) {
      case DownloadEnd::Completed:
      case DownloadEnd::AlreadyPresent:
        ++m_count.saved;
        for (const std::string& saved : SavedFiles(job, file))
          std::fprintf(m_saved, "%s\n", saved.c_str());
        std::fflush(m_saved);
        break;
      case DownloadEnd::Failed:
        ++m_count.failed;
        std::fprintf(m_errors, "%s：%s 下载失败%s%s\n", m_link.c_str(), job.kind.c_str(),
                     reason.empty() ? "" : "：", reason.c_str());
        std::fflush(m_errors);
        break;
      // Stopped files only count; they print nothing to either stream.
      case DownloadEnd::Cancelled:
        ++m_count.stopped;
        break;
    }
    m_display.ended(job.path, std::string(EpisodeStatus(end)) + " " + job.kind + " " + file);
    ++m_ended;
    // Wakes waitFor, which rechecks the total under the same mutex.
    m_changed.notify_all();
  }

  void waitFor(int files) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_ended >= files; });
  }

  SaveCount count() {
    std::lock_guard lock(m_mutex);
    return m_count;
  }

 private:
  const std::string& m_link;
  ProgressDisplay& m_display;
  std::FILE* m_saved;
  std::FILE* m_errors;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  SaveCount m_count;
  int m_ended = 0;
};

}  // namespace

SaveCount RunSavePlan(const SavePlan& plan, const std::string& link, DownloadEngine& engine,
                      ProgressDisplay& display, std::FILE* saved, std::FILE* errors,
                      const std::atomic<bool>& stopping) {
  std::error_code ignored;
  fs::create_directories(fs::u8path(plan.folder), ignored);
  EndReport report(link, display, saved, errors);
  auto progress = [&display](const DownloadJob& job, const DownloadProgressEvent& event) {
    display.progress(job.path, event);
  };

  for (const DownloadJob& job : plan.jobs) {
    // add does not wait; these ends arrive later through this callback, which is why waitFor is
    // still needed after the workers join.
    engine.add(job, {progress, [&report](const DownloadJob& done, const DownloadResult& result) {
                       report.ended(done, result.end, result.path, result.error);
                     }});
  }

  // The tasks, taken in order by as many threads as the engine runs files at once.
  std::atomic<std::size_t> next{0};
  // A step of a task: its bar is dropped silently because only the task's items, not its steps,
  // are reported.
  const JobFetch fetch = [&engine, &progress, &display](DownloadJob job) {
    const std::string path = job.path;
    DownloadResult result = RunJobAndWait(engine, std::move(job), progress);
    display.drop(path);
    return result;
  };
  auto runTasks = [&] {
    // Each next++ hands an index to one worker only; a worker stops at the first index past the
    // last task.
    for (std::size_t i = next++; i < plan.tasks.size(); i = next++) {
      const SaveTask& task = plan.tasks[i];
      // Defaults to Cancelled, so a task skipped because stopping was set reports every item as
      // stopped.
      std::vector<DownloadEnd> ends(task.items.size(), DownloadEnd::Cancelled);
      if (!stopping) ends = task.run(fetch);
      for (std::size_t k = 0; k < task.items.size(); ++k) {
        // Ends missing from a short result count as failed; extra ends are ignored.
        const DownloadEnd end = k < ends.size() ? ends[k] : DownloadEnd::Failed;
        report.ended(task.items[k], end, task.items[k].path, "");
      }
    }
  };
  std::vector<std::thread> workers;
  // With no tasks this is zero and no thread starts.
  const std::size_t threads = std::min<std::size_t>(plan.tasks.size(), engine.maxRunning());
  for (std::size_t i = 0; i < threads; ++i) workers.emplace_back(runTasks);
  for (std::thread& worker : workers) worker.join();

  int files = static_cast<int>(plan.jobs.size());
  for (const SaveTask& task : plan.tasks) files += static_cast<int>(task.items.size());
  report.waitFor(files);
  return report.count();
}

}  // namespace shiliu::cli
