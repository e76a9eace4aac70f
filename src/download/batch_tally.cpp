#include "download/batch_tally.h"

#include <algorithm>

namespace shiliu {

void BatchTally::add(const DownloadJob& job) {
  Row& row = m_rows[job.row];
  ++row.outstanding;
  row.lastKind = job.kind;
  ++m_jobs;
}

bool BatchTally::finish(const DownloadJob& job, const DownloadResult& result) {
  const auto it = m_rows.find(job.row);
  if (it == m_rows.end() || it->second.outstanding == 0) return false;
  Row& row = it->second;
  ++m_ended;
  if (result.end == DownloadEnd::Cancelled) {
    ++m_stopped;
  } else {
    ++(result.succeeded() ? m_successes : m_failures);
  }
  if (job.kind == row.lastKind) row.lastEnd = result.end;
  return --row.outstanding == 0;
}

DownloadEnd BatchTally::rowEnd(int row) const {
  const auto it = m_rows.find(row);
  return it == m_rows.end() ? DownloadEnd::Failed : it->second.lastEnd;
}

int BatchTally::rowsDone() const {
  return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(), [](const auto& entry) {
    return entry.second.outstanding == 0;
  }));
}

}  // namespace shiliu
