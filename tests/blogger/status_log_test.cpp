/*
 * Checks StatusLog, which keeps its text newest line first. Each added line gets a "[hh:mm:ss] "
 * prefix and a CRLF ending, while the initial line stays at the bottom with no time. Add and
 * AddReplacing return the whole text. AddReplacing first drops an earlier line starting with the
 * given prefix, Clear removes the initial line too, the text is capped at kMaxLines lines, and
 * adds from several threads each land whole.
 */
#include "blogger/status_log.h"

#include <gtest/gtest.h>

#include <regex>
#include <thread>
#include <vector>

namespace shiliu {
namespace {

TEST(StatusLogTest, NewestLineOnTopWithItsTime) {
  StatusLog log("系统启动准备就绪");
  log.Add("甲");
  const std::string text = log.Add("乙");
  EXPECT_TRUE(std::regex_match(
      text, std::regex(R"(\[\d\d:\d\d:\d\d\] 乙\r\n\[\d\d:\d\d:\d\d\] 甲\r\n系统启动准备就绪)")))
      << text;
  EXPECT_EQ(log.text(), text);

  log.Clear();
  // After Clear, the single line still ends in CRLF, because there is no initial line below it.
  EXPECT_TRUE(std::regex_match(log.Add("丙"), std::regex(R"(\[\d\d:\d\d:\d\d\] 丙\r\n)")));
}

TEST(StatusLogTest, ARunningCountShowsOnceOnTop) {
  StatusLog log("系统启动准备就绪");
  // The second count replaces the first even with another line in between, and it moves to the
  // top.
  log.AddReplacing("已完成 1 / 3", "已完成 ");
  log.Add("【 视 频 】：下载成功！");
  const std::string text = log.AddReplacing("已完成 2 / 3", "已完成 ");
  EXPECT_TRUE(std::regex_match(text, std::regex(R"(\[\d\d:\d\d:\d\d\] 已完成 2 / 3\r\n)"
                                                R"(\[\d\d:\d\d:\d\d\] 【 视 频 】：下载成功！\r\n)"
                                                R"(系统启动准备就绪)")))
      << text;
}

TEST(StatusLogTest, LineFormat) {
  EXPECT_EQ(StatusLine(9, 5, 3, "粘贴成功!可以点击访问"), "[09:05:03] 粘贴成功!可以点击访问");
  EXPECT_EQ(StatusLine(23, 59, 59, ""), "[23:59:59] ");
}

TEST(StatusLogTest, ReportsFromManyThreadsEachAddOneWholeLine) {
  StatusLog log("");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&log, t] {
      for (int i = 0; i < 100; ++i) log.Add("线程" + std::to_string(t));
    });
  for (auto& thread : threads) thread.join();
  const std::string text = log.text();
  const std::regex line(R"(\[\d\d:\d\d:\d\d\] 线程\d\r\n)");
  // 4 threads × 100 adds = 400 complete lines. A torn or interleaved line would not match the
  // pattern.
  EXPECT_EQ(
      std::distance(std::sregex_iterator(text.begin(), text.end(), line), std::sregex_iterator()),
      400);
}

TEST(StatusLogTest, KeepsOnlyTheNewestLines) {
  StatusLog log("最早的一行");
  for (int i = 0; i < StatusLog::kMaxLines + 5; ++i) log.Add(std::to_string(i));
  const std::string text = log.text();
  // The lines are counted as the CRLF separators plus one.
  size_t lines = 1;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
    ++lines;
  EXPECT_EQ(lines, static_cast<size_t>(StatusLog::kMaxLines));
  // The newest number, kMaxLines + 4, stays on top, while the initial line and the oldest numbers
  // are dropped.
  EXPECT_NE(text.find("] " + std::to_string(StatusLog::kMaxLines + 4) + "\r\n"), std::string::npos);
  EXPECT_EQ(text.find("最早的一行"), std::string::npos);
  // After trimming, the bottom line carries no trailing CRLF.
  EXPECT_NE(text.substr(text.size() - 2), "\r\n");
}

}  // namespace
}  // namespace shiliu
