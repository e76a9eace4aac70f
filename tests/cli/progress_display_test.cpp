#include "cli/progress_display.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace shiliu::cli {
namespace {

// What the display wrote to its stream.
std::string Written(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  return text;
}

TEST(ProgressDisplayTest, ATerminalGetsBarsRedrawnInPlaceAndALineForEachEndedFile) {
  std::FILE* file = std::tmpfile();
  ProgressDisplay display(file, true);
  display.progress("/d/1_a.mp4", {512 * 1024, 1024 * 1024, 2.0 * 1024 * 1024});
  display.progress("/d/2_b.mp4", {0, -1, 0});
  display.ended("/d/1_a.mp4", "已下载 视频 /d/1_a.mp4");
  display.clear();
  EXPECT_EQ(Written(file),
            // The first bar, then both (the first one taken away first), then the line of
            // the ended file in place of both bars and the remaining bar under it.
            "[############------------]  50%  2.0 MB/s  1_a.mp4\n"
            "\x1b[1A\r\x1b[J"
            "[############------------]  50%  2.0 MB/s  1_a.mp4\n"
            "0 B  0 B/s  2_b.mp4\n"
            "\x1b[2A\r\x1b[J"
            "已下载 视频 /d/1_a.mp4\n"
            "0 B  0 B/s  2_b.mp4\n"
            "\x1b[1A\r\x1b[J");
  std::fclose(file);
}

// A bar that wrapped would leave a line the redraw does not take away.
TEST(ProgressDisplayTest, ABarNeverReachesTheTerminalsWidth) {
  const DownloadProgressEvent event{1, 4, 0};
  const std::string prefix = "[######------------------]  25%  0 B/s  ";
  EXPECT_EQ(BarLine("1_第一集.mp4", event, 24, 80), prefix + "1_第一集.mp4");
  EXPECT_EQ(BarLine("1_第一集.mp4", event, 24, prefix.size() + 7), prefix + "1_第一");
  EXPECT_EQ(BarLine("1_第一集.mp4", event, 24, prefix.size() + 6), prefix + "1_第");
  EXPECT_EQ(BarLine("1_第一集.mp4", event, 24, 20), prefix);
}

TEST(ProgressDisplayTest, ElsewhereOnlyTheLinesOfEndedFilesAreWritten) {
  std::FILE* file = std::tmpfile();
  ProgressDisplay display(file, false);
  display.progress("/d/1_a.mp4", {10, 100, 5});
  display.drop("/d/1_a.mp4.video.m4s");
  display.ended("/d/1_a.mp4", "已存在 视频 /d/1_a.mp4");
  display.clear();
  EXPECT_EQ(Written(file), "已存在 视频 /d/1_a.mp4\n");
  std::fclose(file);
}

}  // namespace
}  // namespace shiliu::cli
