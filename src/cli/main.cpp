// shiliu-cli: the program's link resolution and downloads on the command line, without a
// display. See cli_help.cpp for what it takes and the man page shiliu-cli.1.
#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/settings_file.h"
#include "cli/cli_help.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "cli/link_input.h"
#include "cli/stored_sites.h"

namespace {

// Each usage error prints the message and the help hint on stderr and returns exit code 2.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "shiliu-cli：%s\n%s\n", message.c_str(), shiliu::cli::kHelpHint);
  return shiliu::cli::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace shiliu;
  using namespace shiliu::cli;
  // Start runs before any other thread exists, so every later thread inherits the blocked SIGINT
  // and only the waiting thread receives it.
  interrupt::Start();
  // The same per-user data folder as the windows' program (paths.h).
  QCoreApplication::setApplicationName(QStringLiteral("shiliu"));

  const ParsedCommandLine parsed = ParseCommandLine({argv + 1, argv + argc});
  // Help is checked only after a successful parse, so an unknown option is still an error when it
  // stands beside --help.
  if (!parsed.ok()) return UsageError(parsed.error);
  const CliOptions& options = parsed.options;
  if (options.help) {
    std::fputs(HelpText(options.command).c_str(), stdout);
    return kExitOk;
  }
  if (!options.configFile.empty()) {
    std::error_code error;
    // A missing settings file is a usage error instead of a fallback to the default file. Passing
    // the error_code keeps is_regular_file from throwing.
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(options.configFile), error))
      return UsageError("设置文件不存在：" + options.configFile);
    SettingsFile::UseFile(options.configFile);
  }
  LinkSites sites;
  std::string error;
  if (!StoredSites(options.cookieFile, sites, error)) return UsageError(error);

  const std::vector<std::string> links = ExpandLinks(options.links, std::cin);
  // The links can be empty after expansion when "-" read an empty stdin or only blank lines.
  if (links.empty()) return UsageError("缺少链接");
  switch (options.command) {
    case Command::kInfo:
      return RunInfo(links, options.json, sites);
    case Command::kList:
      // The one-link limit of list is checked here, after expansion, because "-" may supply
      // several links.
      if (links.size() > 1) return UsageError("list 一次只接受一个链接");
      return RunList(links.front(), options.json, sites);
    case Command::kGet:
      return RunGet(links, options, sites);
    case Command::kNone:
      break;
  }
  // Reached only for kNone, which ParseCommandLine lets through only together with an error or
  // with help, and both of those return earlier.
  return UsageError("缺少命令：info、list 或 get");
}
