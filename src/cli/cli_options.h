#pragma once

#include <string>
#include <vector>

namespace shiliu::cli {

enum class Command { kNone, kInfo, kList, kGet };

// The media `get` saves of each work or item; danmaku and subtitles are a Bilibili
// video's, saved beside the media asked for with them.
struct MediaChoice {
  bool video = false;
  bool cover = false;
  bool music = false;
  bool danmaku = false;
  bool subtitles = false;
};

// What a command line asks for.
struct CliOptions {
  Command command = Command::kNone;
  bool help = false;         // --help: the program's or the command's help, nothing else
  bool json = false;         // --json (info, list)
  std::string outputDir;     // -o (get); empty: the windows' download folder
  MediaChoice kinds{.video = true};  // -k (get): the video window's default, the video alone
  int jobs = 0;              // -j (get); 0: the settings' "同时下载"
  std::string configFile;    // --config; empty: 视频配置.ini in the Documents folder
  std::string cookieFile;    // --cookie-file
  std::vector<std::string> links;  // in order; "-" stands for the lines of stdin
};

// How reading the command line ended: the options, or why the line is no valid one (the
// user's own mistake, for exit code 2).
struct ParsedCommandLine {
  CliOptions options;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Reads the arguments after the program's name. The command comes first among the
// words that are no option; options may stand before or after it, "--" ends them.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace shiliu::cli
