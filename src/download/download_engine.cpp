#include "download/download_engine.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#include "download/job_run.h"
#include "download/url_host.h"
#include "net/cancel_signal.h"

namespace shiliu {

struct DownloadEngine::Entry {
  DownloadJobId id = 0;
  DownloadJob job;
  DownloadListener listener;
  std::string server;
  // The targets the job writes: its path, and its work's file of its kind in its folder
  // (the record may name another path for it). Two jobs that share one never run at once.
  std::vector<std::string> targets;
  CancelSignal cancel;
};

namespace {

std::vector<std::string> TargetsOf(const DownloadJob& job) {
  std::vector<std::string> targets{job.path};
  if (!job.workId.empty()) {
    const std::string folder = job.path.substr(0, job.path.rfind('/') + 1);
    targets.push_back(folder + "\n" + job.workId + "\n" + job.kind);
  }
  return targets;
}

// Runs the job, turning an exception into a failed result so that the engine's counts
// and the listener's one result stay right whatever happens inside.
DownloadResult RunGuarded(const DownloadJob& job, CancelSignal& cancel, const RetryPolicy& policy,
                          const std::function<void(const DownloadProgressEvent&)>& progress,
                          const SegmentRule& segments) {
  try {
    return RunDownloadJob(job, cancel, policy, progress, segments);
  } catch (const std::exception& error) {
    DownloadResult failed = DownloadResult::Ended(DownloadEnd::Failed, job.path);
    failed.error = std::string("下载出错：") + error.what();
    return failed;
  } catch (...) {
    DownloadResult failed = DownloadResult::Ended(DownloadEnd::Failed, job.path);
    failed.error = "下载出错";
    return failed;
  }
}

}  // namespace

DownloadEngine::DownloadEngine(RetryPolicy policy, ThreadStarter startThread)
    : m_policy(std::move(policy)), m_startThread(std::move(startThread)) {
  if (!m_startThread) {
    m_startThread = [](std::function<void()> fn) { std::thread(std::move(fn)).detach(); };
  }
}

DownloadEngine::~DownloadEngine() {
  cancelAll();
  std::unique_lock lock(m_mutex);
  m_closing = true;
  m_changed.notify_all();
  m_changed.wait(lock, [this] { return m_threads == 0; });
}

void DownloadEngine::setMaxRunning(int count) {
  std::unique_lock lock(m_mutex);
  m_maxRunning = std::clamp(count, 1, 16);
  startEligible(lock);
}

int DownloadEngine::maxRunning() const {
  std::lock_guard lock(m_mutex);
  return m_maxRunning;
}

void DownloadEngine::setSegments(int count) {
  std::lock_guard lock(m_mutex);
  m_segments = std::clamp(count, 1, kMostConnections);
}

int DownloadEngine::segments() const {
  std::lock_guard lock(m_mutex);
  return m_segments;
}

void DownloadEngine::setSegmentMinimum(std::int64_t bytes) {
  std::lock_guard lock(m_mutex);
  m_segmentMinimum = bytes;
}

SegmentRule DownloadEngine::segmentRuleFor(const std::string& server) {
  SegmentRule rule;
  {
    std::lock_guard lock(m_mutex);
    rule.segments = m_segments;
    rule.minimumBytes = m_segmentMinimum;
  }
  rule.takeExtra = [this, server](int wanted) {
    std::lock_guard lock(m_mutex);
    int& open = m_connections[server];
    const int granted = std::clamp(kMostConnections - open, 0, std::max(wanted, 0));
    open += granted;
    return granted;
  };
  rule.giveBackOne = [this, server] {
    std::unique_lock lock(m_mutex);
    releaseConnections(lock, server, 1);
  };
  return rule;
}

void DownloadEngine::releaseConnections(std::unique_lock<std::mutex>& lock,
                                        const std::string& server, int count) {
  ++m_threads;
  lock.unlock();
  m_startThread([this, server, count] {
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, kServerLetGoTime, [this] { return m_closing; });
    if ((m_connections[server] -= count) <= 0) m_connections.erase(server);
    startEligible(lock);
    --m_threads;
    m_changed.notify_all();
  });
  lock.lock();
}

DownloadJobId DownloadEngine::add(DownloadJob job, DownloadListener listener) {
  auto entry = std::make_shared<Entry>();
  entry->server = HostOf(job.url);
  entry->targets = TargetsOf(job);
  entry->job = std::move(job);
  entry->listener = std::move(listener);
  std::unique_lock lock(m_mutex);
  entry->id = m_nextId++;
  m_waiting.push_back(entry);
  const DownloadJobId id = entry->id;
  startEligible(lock);
  return id;
}

void DownloadEngine::startEligible(std::unique_lock<std::mutex>& lock) {
  std::vector<std::shared_ptr<Entry>> starting;
  for (auto it = m_waiting.begin();
       it != m_waiting.end() && static_cast<int>(m_running.size()) < m_maxRunning;) {
    int& onServer = m_perServer[(*it)->server];
    int& connections = m_connections[(*it)->server];
    const auto& targets = (*it)->targets;
    const bool targetBusy = std::any_of(targets.begin(), targets.end(), [this](const auto& target) {
      return m_writing.count(target) != 0;
    });
    if (onServer >= kPerServer || connections >= kMostConnections || targetBusy) {
      ++it;
      continue;
    }
    ++onServer;
    ++connections;
    m_writing.insert(targets.begin(), targets.end());
    m_running.emplace((*it)->id, *it);
    starting.push_back(*it);
    it = m_waiting.erase(it);
  }
  m_threads += static_cast<int>(starting.size());
  lock.unlock();
  for (auto& entry : starting) m_startThread([this, entry] { run(entry); });
  lock.lock();
}

void DownloadEngine::run(std::shared_ptr<Entry> entry) {
  const DownloadResult result = RunGuarded(
      entry->job, entry->cancel, m_policy,
      [&entry](const DownloadProgressEvent& e) {
        if (!entry->listener.progress) return;
        // Progress is told from inside the transfer; a listener's fault must not unwind
        // through it, nor end a download that is going well.
        try {
          entry->listener.progress(entry->job, e);
        } catch (...) {
        }
      },
      segmentRuleFor(entry->server));
  try {
    if (entry->listener.finished) entry->listener.finished(entry->job, result);
  } catch (...) {
    // A listener's own fault must not leave the job counted as running forever.
  }
  std::unique_lock lock(m_mutex);
  m_running.erase(entry->id);
  if (--m_perServer[entry->server] == 0) m_perServer.erase(entry->server);
  for (const std::string& target : entry->targets) m_writing.erase(target);
  startEligible(lock);
  releaseConnections(lock, entry->server, 1);
  --m_threads;
  m_changed.notify_all();
}

void DownloadEngine::deliverCancelled(const std::shared_ptr<Entry>& entry) {
  DownloadResult result;
  result.end = DownloadEnd::Cancelled;
  result.path = entry->job.path;
  result.error = "已取消";
  if (entry->listener.finished) entry->listener.finished(entry->job, result);
}

void DownloadEngine::cancel(DownloadJobId id) {
  std::shared_ptr<Entry> waiting;
  {
    std::lock_guard lock(m_mutex);
    const auto it = std::find_if(m_waiting.begin(), m_waiting.end(),
                                 [id](const auto& entry) { return entry->id == id; });
    if (it != m_waiting.end()) {
      waiting = *it;
      m_waiting.erase(it);
    } else if (const auto running = m_running.find(id); running != m_running.end()) {
      running->second->cancel.cancel();
    }
    m_changed.notify_all();
  }
  if (waiting) deliverCancelled(waiting);
}

void DownloadEngine::cancelAll() {
  std::deque<std::shared_ptr<Entry>> waiting;
  {
    std::lock_guard lock(m_mutex);
    waiting.swap(m_waiting);
    for (auto& [id, entry] : m_running) entry->cancel.cancel();
    m_changed.notify_all();
  }
  for (const auto& entry : waiting) deliverCancelled(entry);
}

int DownloadEngine::unfinished() const {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(m_waiting.size() + m_running.size());
}

bool DownloadEngine::waitIdle(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(m_mutex);
  return m_changed.wait_for(lock, timeout,
                            [this] { return m_waiting.empty() && m_running.empty(); });
}

}  // namespace shiliu
