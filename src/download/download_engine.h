#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "download/download_job.h"
#include "download/retry_policy.h"
#include "download/segment_rule.h"

namespace shiliu {

class CancelSignal;

using DownloadJobId = std::uint64_t;

// The one way files are downloaded: a queue of jobs of which a fixed number run at once
// (3 unless set otherwise), at most 2 against the same server, each on a thread of its
// own. A file of 16 MB or more whose server answers ranges is fetched on several
// connections at once (4 unless set otherwise, see setSegments), never more than 8 to one
// server in all. A job is retried and resumed as RetryPolicy says, skipped when its file is already
// complete, and reports progress (at most four events a second) and exactly one result
// through its listener (see RunDownloadJob for what one job does). Jobs start in the
// order they were added, except that a job whose server is busy, or whose file another
// running job writes (a double press, two windows saving one work), lets later jobs go
// first; the waiting job then finds the file whole. They finish in any order.
//
//   DownloadEngine engine;
//   engine.add({url, folder + "1_a.mp4", "视频", 0}, {onProgress, onFinished});
//   ...
//   engine.cancelAll();  // returns at once; partial files stay for a later resume
//
// All members are thread-safe; listeners are called without any lock held, so they may
// add or cancel jobs.
class DownloadEngine {
 public:
  // Runs fn on a new thread. The program passes its own worker starter, so that it can
  // wait for the engine's threads like for any other worker before its windows go.
  using ThreadStarter = std::function<void(std::function<void()>)>;

  static constexpr int kDefaultRunning = 3;
  static constexpr int kPerServer = 2;
  static constexpr int kDefaultSegments = 4;
  // Connections to one server at once, the segments of every file from it counted.
  static constexpr int kMostConnections = 8;

  explicit DownloadEngine(RetryPolicy policy = {}, ThreadStarter startThread = {});
  // Cancels every job and waits for the running ones, which end at once.
  ~DownloadEngine();
  DownloadEngine(const DownloadEngine&) = delete;
  DownloadEngine& operator=(const DownloadEngine&) = delete;

  // How many jobs run at once, from 1 to 16 (other values are brought into that range).
  // A lower number lets running jobs finish; a higher one starts waiting jobs.
  void setMaxRunning(int count);
  int maxRunning() const;

  // How many connections one file may use, from 1 (one file, one connection) to 8 (other
  // values are brought into that range); counts for files started afterwards.
  void setSegments(int count);
  int segments() const;
  // The smallest file fetched in segments (SegmentRule::kDefaultMinimumBytes unless set).
  void setSegmentMinimum(std::int64_t bytes);

  // Queues a job; it starts as soon as the limits allow.
  DownloadJobId add(DownloadJob job, DownloadListener listener);

  // Cancels one job: a waiting one ends as Cancelled before this returns, a running one
  // ends at once on its thread. Unknown or finished ids are ignored.
  void cancel(DownloadJobId id);
  // Cancels every waiting and running job, as cancel does; returns at once. Jobs added
  // afterwards run normally.
  void cancelAll();

  // Jobs waiting or running.
  int unfinished() const;
  // Waits until no job waits or runs, or the timeout passes; true when none is left.
  bool waitIdle(std::chrono::milliseconds timeout) const;

 private:
  struct Entry;

  void startEligible(std::unique_lock<std::mutex>& lock);
  SegmentRule segmentRuleFor(const std::string& server);
  // Frees `count` connections to server once it has surely let them go
  // (kServerLetGoTime), or at once when the engine goes.
  void releaseConnections(std::unique_lock<std::mutex>& lock, const std::string& server, int count);
  void run(std::shared_ptr<Entry> entry);
  static void deliverCancelled(const std::shared_ptr<Entry>& entry);

  const RetryPolicy m_policy;
  ThreadStarter m_startThread;
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  int m_maxRunning = kDefaultRunning;
  int m_segments = kDefaultSegments;
  std::int64_t m_segmentMinimum = SegmentRule::kDefaultMinimumBytes;
  DownloadJobId m_nextId = 1;
  std::deque<std::shared_ptr<Entry>> m_waiting;
  std::map<DownloadJobId, std::shared_ptr<Entry>> m_running;
  // Running files, and their open connections, by server.
  std::map<std::string, int> m_perServer;
  std::map<std::string, int> m_connections;
  // Targets of the running jobs: a job for a target being written waits for that job.
  std::set<std::string> m_writing;
  // Threads started and not yet returned (a thread outlives its entry by a little).
  int m_threads = 0;
  bool m_closing = false;
};

}  // namespace shiliu
