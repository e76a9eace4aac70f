#include "cli/commands.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include "app/paths.h"
#include "app/settings_file.h"
#include "cli/interrupt.h"
#include "cli/link_output.h"
#include "cli/progress_display.h"
#include "cli/save_plan.h"
#include "cli/save_run.h"
#include "download/download_engine.h"
#include "links/pasted_link_texts.h"

namespace shiliu::cli {

namespace {

void Print(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

// One line on stderr naming the link and why it failed; the message's own line breaks
// become spaces, so that each failure stays one line.
void Fail(const std::string& link, const std::string& message) {
  std::string line = link + "：";
  for (char c : message) {
    if (c == '\r') continue;
    line += c == '\n' ? ' ' : c;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

// Resolves a link; false, with its failure told, when nothing came of it.
bool Resolve(const std::string& link, const LinkSites& sites, ResolvedLink& resolved) {
  resolved = ResolveLink(link, sites);
  if (resolved.kind == ResolvedLink::Kind::kFailed ||
      resolved.kind == ResolvedLink::Kind::kUserPage) {
    Fail(link, resolved.message);
    return false;
  }
  return true;
}

// A list cut short keeps what it found; the reason is told like a failure.
bool ListComplete(const std::string& link, const ResolvedLink& resolved) {
  if (resolved.message.empty()) return true;
  Fail(link, resolved.message);
  return false;
}

std::string WithFinalSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// What a Douyin link asked for danmaku or subtitles alone is told: only Bilibili has them.
constexpr char kNoSideFilesText[] = "此链接没有弹幕和字幕：它们只属于B站视频";

bool AsksForMedium(const MediaChoice& kinds) { return kinds.video || kinds.cover || kinds.music; }

// Whether the link's videos are Bilibili's, which have danmaku and subtitles.
bool BilibiliLink(const ResolvedLink& resolved) {
  return resolved.kind == ResolvedLink::Kind::kBilibiliVideo ||
         resolved.kind == ResolvedLink::Kind::kPartList ||
         resolved.kind == ResolvedLink::Kind::kBilibiliList;
}

}  // namespace

int RunInfo(const std::vector<std::string>& links, bool json, const LinkSites& sites) {
  bool allDone = true;
  for (const std::string& link : links) {
    ResolvedLink resolved;
    if (!Resolve(link, sites, resolved)) {
      allDone = false;
      continue;
    }
    Print(json ? InfoJson(resolved) : InfoText(resolved) + "\n");
    if (!ListComplete(link, resolved)) allDone = false;
  }
  return allDone ? kExitOk : kExitFailed;
}

int RunList(const std::string& link, bool json, const LinkSites& sites) {
  ResolvedLink resolved;
  if (!Resolve(link, sites, resolved)) return kExitFailed;
  if (!resolved.isList()) {
    Fail(link, kNotCollectionText);
    return kExitFailed;
  }
  Print(json ? ListJson(resolved) : ListText(resolved));
  return ListComplete(link, resolved) ? kExitOk : kExitFailed;
}

int RunGet(const std::vector<std::string>& links, const CliOptions& options,
           const LinkSites& sites) {
  const std::string root =
      WithFinalSlash(options.outputDir.empty() ? DownloadRoot() : options.outputDir);
  DownloadEngine engine;
  engine.setMaxRunning(options.jobs > 0 ? options.jobs : SettingsFile::ParallelDownloads());
  engine.setSegments(SettingsFile::SegmentedDownloads());
  winsize terminal{};
  const bool onTerminal = ::isatty(STDERR_FILENO) == 1;
  const bool sized =
      onTerminal && ::ioctl(STDERR_FILENO, TIOCGWINSZ, &terminal) == 0 && terminal.ws_col > 0;
  ProgressDisplay display(stderr, onTerminal, sized ? terminal.ws_col : 80);
  interrupt::SetDownloads(&engine);

  bool allDone = true;
  for (const std::string& link : links) {
    if (interrupt::Stopping()) break;
    ResolvedLink resolved;
    if (!Resolve(link, sites, resolved)) {
      allDone = false;
      continue;
    }
    if (!ListComplete(link, resolved)) allDone = false;
    if (!AsksForMedium(options.kinds) && !BilibiliLink(resolved)) {
      Fail(link, kNoSideFilesText);
      allDone = false;
      continue;
    }
    const SaveCount count =
        RunSavePlan(PlanSaves(resolved, options.kinds, root, sites.bilibili), link, engine, display,
                    stdout, stderr, interrupt::Stopping());
    if (count.failed > 0 || count.stopped > 0) allDone = false;
  }
  display.clear();
  interrupt::SetDownloads(nullptr);
  if (interrupt::Stopping()) return interrupt::kExitCode;
  return allDone ? kExitOk : kExitFailed;
}

}  // namespace shiliu::cli
