#include "download/segmented_transfer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "download/partial_file.h"
#include "net/cancel_signal.h"
#include "net/positional_file.h"
#include "net/range_fetch.h"

namespace shiliu {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kTick = std::chrono::milliseconds(50);
constexpr auto kSaveGap = std::chrono::seconds(1);
constexpr size_t kGatherBytes = size_t{1} << 20;
static_assert(static_cast<std::int64_t>(kGatherBytes) * 2 <= SegmentPlan::kLeastTakenHalf,
              "a range is split far beyond what its connection gathers");

class Run {
 public:
  Run(const SegmentedTransfer& transfer, const RetryPolicy& policy)
      : m_transfer(transfer), m_policy(policy), m_plan(transfer.missing) {}

  SegmentedOutcome go(CancelSignal& cancel,
                      const std::function<void(std::int64_t, std::int64_t)>& progress);

 private:
  // Fetches segments until none is left. A connection's requests follow one another
  // kServerLetGoTime apart (from the end of one to the start of the next), so that the
  // server, which may count a connection a little after its end, never sees more at once
  // than are open here. quietUntil is when the first request may go.
  void work(Clock::time_point quietUntil);
  // Fetches the segment until it is whole; false when the run stops.
  bool fetch(size_t index, Clock::time_point& quietUntil);
  // Waits until the moment; false when the run stops meanwhile.
  bool waitUntil(Clock::time_point moment);
  void end(const DownloadOutcome& outcome);
  bool save();
  std::int64_t held();

  const SegmentedTransfer& m_transfer;
  const RetryPolicy& m_policy;
  std::mutex m_mutex;
  SegmentPlan m_plan;
  PositionalFile m_file;
  // Stops every connection: cancelled with the job, or when one fails for good.
  CancelSignal m_stop;
  std::atomic<int> m_working{0};
  // What ended the run early, if anything.
  DownloadOutcome m_ended;
  bool m_failed = false;
  std::string m_writeError;
  int m_requests = 0;
  int m_status = 0;
};

std::int64_t Run::held() {
  std::lock_guard lock(m_mutex);
  return *m_transfer.identity.length - m_plan.missingBytes();
}

bool Run::save() {
  std::vector<Segment> missing;
  {
    std::lock_guard lock(m_mutex);
    missing = m_plan.unfinished();
  }
  return SavePartFacts(m_transfer.path, m_transfer.identity, missing);
}

void Run::end(const DownloadOutcome& outcome) {
  {
    std::lock_guard lock(m_mutex);
    if (!m_failed) {
      m_failed = true;
      m_ended = outcome;
      if (!m_writeError.empty()) m_ended.error = m_writeError;
    }
  }
  m_stop.cancel();
}

bool Run::waitUntil(Clock::time_point moment) {
  const auto now = Clock::now();
  return moment <= now ||
         !m_stop.waitFor(std::chrono::ceil<std::chrono::milliseconds>(moment - now));
}

bool Run::fetch(size_t index, Clock::time_point& quietUntil) {
  // A connection gathers what it receives and writes it at its place a mebibyte at a
  // time, as a file on one connection does, instead of one write (and one turn of the
  // lock) for every piece the connection hands over. The write happens outside the lock:
  // no other connection writes there, since a range is only split at least
  // SegmentPlan::kLeastTakenHalf beyond its next byte, far past what is gathered. The
  // plan counts the bytes only once they are written, so the ranges kept beside the file
  // never claim bytes it does not hold.
  std::string gathered;
  gathered.reserve(kGatherBytes);
  auto writeGathered = [this, index, &gathered]() -> bool {
    if (gathered.empty()) return true;
    std::int64_t at = 0;
    {
      std::lock_guard lock(m_mutex);
      at = m_plan.segment(index).next();
    }
    const bool written = m_file.writeAt(at, gathered);
    std::lock_guard lock(m_mutex);
    if (!written) {
      m_writeError = m_file.errorText();
    } else {
      m_plan.take(index, static_cast<std::int64_t>(gathered.size()));
    }
    gathered.clear();
    return written;
  };
  const RangeSink sink = [this, index, &gathered,
                          &writeGathered](std::string_view bytes) -> std::optional<size_t> {
    std::int64_t room = 0;
    {
      std::lock_guard lock(m_mutex);
      room = m_plan.segment(index).missing() - static_cast<std::int64_t>(gathered.size());
    }
    const auto wanted = static_cast<size_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(bytes.size()), 0, room));
    gathered.append(bytes.substr(0, wanted));
    const bool full = gathered.size() >= kGatherBytes || wanted < bytes.size();
    if (full && !writeGathered()) return std::nullopt;
    return wanted;
  };
  for (int retries = 0;;) {
    if (!waitUntil(quietUntil)) return false;
    Segment segment;
    {
      std::lock_guard lock(m_mutex);
      segment = m_plan.segment(index);
    }
    if (segment.missing() == 0) return true;
    const RangeRequest range{segment.next(), segment.last, m_transfer.identity.rangeValidator()};
    DownloadOutcome outcome = FetchRange(m_transfer.url, m_transfer.headerLines, range,
                                         m_transfer.identity, &m_stop, sink);
    if (!writeGathered()) {
      end(DownloadOutcome{});
      return false;
    }
    quietUntil = Clock::now() + kServerLetGoTime;
    {
      std::lock_guard lock(m_mutex);
      ++m_requests;
      if (outcome.status != 0) m_status = outcome.status;
      if (outcome.complete && m_plan.segment(index).missing() == 0) return true;
      if (outcome.complete && m_plan.segment(index).done > segment.done) continue;
    }
    if (outcome.complete) {
      // The server ended its answer early without saying so; nothing came this time.
      outcome.complete = false;
      outcome.interrupted = true;
      outcome.error = "服务器只返回了部分内容";
    }
    if (outcome.cancelled || m_stop.cancelled()) return false;
    const auto wait = outcome.mismatch ? std::nullopt : RetryWait(outcome, retries++, m_policy);
    if (!wait) {
      end(outcome);
      return false;
    }
    if (m_stop.waitFor(*wait)) return false;
  }
}

void Run::work(Clock::time_point quietUntil) {
  while (true) {
    std::optional<size_t> index;
    {
      std::lock_guard lock(m_mutex);
      index = m_plan.claim();
    }
    if (!index || !fetch(*index, quietUntil)) break;
  }
  --m_working;
}

SegmentedOutcome Run::go(CancelSignal& cancel,
                         const std::function<void(std::int64_t, std::int64_t)>& progress) {
  SegmentedOutcome result;
  const std::int64_t length = *m_transfer.identity.length;
  // The ranges are kept before the first byte lands, so the partial file is never taken
  // for one written from its start.
  const int connections = std::max(m_transfer.connections, 1);
  if (!m_file.open(PartPathOf(m_transfer.path)) || !save()) {
    result.outcome.error = m_file.errorText().empty() ? "无法保存下载进度" : m_file.errorText();
    for (int i = 1; i < connections && m_transfer.extraEnded; ++i) m_transfer.extraEnded();
    return result;
  }
  m_working = connections;
  std::vector<std::thread> threads;
  for (int i = 0; i < connections; ++i) {
    const auto quietUntil =
        i == 0 && m_transfer.afterGivenUp ? Clock::now() + kServerLetGoTime : Clock::now();
    threads.emplace_back([this, i, quietUntil] {
      work(quietUntil);
      if (i > 0 && m_transfer.extraEnded) m_transfer.extraEnded();
    });
  }
  auto lastSave = Clock::now();
  while (m_working > 0) {
    if (cancel.waitFor(kTick)) {
      m_stop.cancel();
      break;
    }
    if (progress) progress(held(), length);
    if (Clock::now() - lastSave >= kSaveGap) {
      save();
      lastSave = Clock::now();
    }
  }
  for (auto& thread : threads) thread.join();
  m_file.close();

  result.requests = m_requests;
  if (m_plan.whole()) {
    result.outcome.complete = true;
  } else if (cancel.cancelled()) {
    result.outcome.cancelled = true;
    result.outcome.error = "已取消";
  } else if (m_failed) {
    result.outcome = m_ended;
  } else {
    result.outcome.error = "下载未完成";
  }
  result.outcome.status = result.outcome.status != 0 ? result.outcome.status : m_status;
  if (!result.outcome.complete && !result.outcome.mismatch) save();
  return result;
}

}  // namespace

SegmentedOutcome FetchInSegments(const SegmentedTransfer& transfer, CancelSignal& cancel,
                                 const RetryPolicy& policy,
                                 const std::function<void(std::int64_t, std::int64_t)>& progress) {
  return Run(transfer, policy).go(cancel, progress);
}

}  // namespace shiliu
