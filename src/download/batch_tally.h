#pragma once

#include <map>
#include <string>
#include <utility>

#include "download/download_job.h"

namespace shiliu {

// The bookkeeping of one batch of jobs whose results arrive in any order: items that
// succeeded (complete or already present), failed or were stopped, and for each row
// whether all its items have ended and how its last item (in the order the jobs were
// added) ended, which is what the row's status shows. Jobs are told apart by row and
// kind. Not thread-safe: keep it on one thread.
class BatchTally {
 public:
  void add(const DownloadJob& job);
  // Counts a result; returns true when it ended the last outstanding item of its row.
  bool finish(const DownloadJob& job, const DownloadResult& result);

  // How the row's last item ended (Failed while it has not).
  DownloadEnd rowEnd(int row) const;
  // Rows whose items have all ended, and all rows.
  int rowsDone() const;
  int rows() const { return static_cast<int>(m_rows.size()); }

  int successes() const { return m_successes; }
  int failures() const { return m_failures; }
  int stopped() const { return m_stopped; }
  bool done() const { return m_ended == m_jobs; }

 private:
  struct Row {
    int outstanding = 0;
    std::string lastKind;
    DownloadEnd lastEnd = DownloadEnd::Failed;
  };

  std::map<int, Row> m_rows;
  int m_jobs = 0;
  int m_ended = 0;
  int m_successes = 0;
  int m_failures = 0;
  int m_stopped = 0;
};

}  // namespace shiliu
