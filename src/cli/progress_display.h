#pragma once

#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "download/download_job.h"

namespace shiliu::cli {

// The progress of `get` on stderr. On a terminal, one bar per file being fetched, redrawn
// in place at most four times a second, with a line for each file as it ends above them;
// elsewhere (a file, a pipe) only the line of each file as it ends. Thread-safe: the
// download engine reports from its threads.
class ProgressDisplay {
 public:
  // `columns`: the terminal's width, which no bar reaches, so that none wraps onto a line
  // the redraw does not count.
  ProgressDisplay(std::FILE* out, bool terminal, int columns = 80);

  // A file's progress; `path` tells the files apart and names them.
  void progress(const std::string& path, const DownloadProgressEvent& event);
  // A file ended: its bar goes, and `line` is written.
  void ended(const std::string& path, const std::string& line);
  // A file that ended as a step of another (a stream of a merge): its bar goes, silently.
  void drop(const std::string& path);
  // Takes the bars off the terminal before other text goes there.
  void clear();

 private:
  struct Bar {
    std::string name;
    DownloadProgressEvent event;
  };

  void eraseBars();
  void drawBars();

  std::FILE* m_out;
  const bool m_terminal;
  const int m_columns;
  std::mutex m_mutex;
  std::vector<std::string> m_order;  // paths of the bars, oldest first
  std::map<std::string, Bar> m_bars;
  int m_drawnLines = 0;
  std::chrono::steady_clock::time_point m_lastDraw{};
};

// A bar line for people: "[#######-------------]  37%  2.1 MB/s  name"; without a known
// size the bytes so far in place of the bar and percent. The name is cut so that the line
// takes fewer than `columns` columns, counting every character beyond ASCII as two.
std::string BarLine(const std::string& name, const DownloadProgressEvent& event, int width,
                    int columns);

}  // namespace shiliu::cli
