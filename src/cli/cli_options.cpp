/*
 * Turns the argument list into CliOptions in one pass: each option is handled where it stands, and
 * every other argument is collected as a word. The first word becomes the command and the rest
 * become the links. Options may stand before the command, so the checks that depend on it (a link
 * present, no --json with get, get's options only with get) run after the pass. Any failure is put
 * in ParsedCommandLine.error and ends parsing at once, leaving the options partly filled.
 */
#include "cli/cli_options.h"

#include <charconv>

namespace shiliu::cli {

namespace {

// Only the exact lowercase words match; anything else is kNone, which the caller reports as an
// unknown command.
Command CommandNamed(const std::string& word) {
  if (word == "info") return Command::kInfo;
  if (word == "list") return Command::kList;
  if (word == "get") return Command::kGet;
  return Command::kNone;
}

// The comma-separated kinds of -k; false for an unknown or missing one.
bool ReadKinds(const std::string& text, MediaChoice& kinds) {
  // Every kind is reset first, so -k replaces the default video choice instead of adding to it,
  // and a later -k replaces an earlier one. For example, "cover,music" sets cover and then music.
  // An empty text, a trailing comma ("video,") or a doubled comma yields an empty word, which
  // fails.
  kinds = {};
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::string word =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (word == "video") {
      kinds.video = true;
    } else if (word == "cover") {
      kinds.cover = true;
    } else if (word == "music") {
      kinds.music = true;
    } else if (word == "danmaku") {
      kinds.danmaku = true;
    } else if (word == "subtitles") {
      kinds.subtitles = true;
    } else {
      return false;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

// from_chars stops at the first non-digit, so the end check rejects "4x". "+4" and " 4" do not
// parse at all, and "0" or "17" fail the range check.
bool ReadCount(const std::string& text, int& count) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && count >= 1 &&
         count <= 16;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  CliOptions& options = parsed.options;
  bool optionsEnded = false;
  std::string getOption;  // the first option only `get` takes
  std::vector<std::string> words;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" and an empty argument count as words, so "-" reaches the links for ExpandLinks to
    // replace with stdin. After "--", even arguments starting with '-' are words.
    if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
      words.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "-h" || argument == "--help") {
      options.help = true;
      continue;
    }
    if (argument == "--json") {
      options.json = true;
      continue;
    }
    // The options that take a value: "-o DIR", "--config=FILE" and "--config FILE".
    std::string name = argument;
    std::string value;
    bool hasValue = false;
    const std::size_t equals = argument.find('=');
    // Only the long forms take "=". "--output=dir" splits into the name "--output" and the value
    // "dir". "-o=dir" keeps its whole text as the name, so it is then an unknown option.
    if (argument.rfind("--", 0) == 0 && equals != std::string::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
      hasValue = true;
    }
    const bool known = name == "-o" || name == "--output" || name == "-k" || name == "--kinds" ||
                       name == "-j" || name == "--jobs" || name == "--config" ||
                       name == "--cookie-file";
    if (!known) {
      parsed.error = "未知选项：" + argument;
      return parsed;
    }
    // A separate value is the next argument taken as it is, even when it starts with '-' or is
    // "--". The loop skips it by advancing i.
    if (!hasValue) {
      if (i + 1 >= arguments.size()) {
        parsed.error = "选项 " + name + " 缺少参数";
        return parsed;
      }
      value = arguments[++i];
    }
    // Remembers the first get-only option, by the name as written, so the check after the loop can
    // name it. --config and --cookie-file apply to every command and are never recorded here.
    if (getOption.empty() && name != "--config" && name != "--cookie-file") getOption = name;
    if (name == "-o" || name == "--output") {
      options.outputDir = value;
    } else if (name == "-k" || name == "--kinds") {
      if (!ReadKinds(value, options.kinds)) {
        parsed.error =
            "选项 -k 只接受 video、cover、music、danmaku、subtitles，以逗号分隔：" + value;
        return parsed;
      }
    } else if (name == "-j" || name == "--jobs") {
      if (!ReadCount(value, options.jobs)) {
        parsed.error = "选项 -j 需要 1 到 16 的整数：" + value;
        return parsed;
      }
    } else if (name == "--config") {
      options.configFile = value;
    } else {
      options.cookieFile = value;
    }
  }

  // With no words, --help alone is valid and prints the program's help; otherwise the command is
  // missing.
  if (words.empty()) {
    if (!options.help) parsed.error = "缺少命令：info、list 或 get";
    return parsed;
  }
  options.command = CommandNamed(words.front());
  if (options.command == Command::kNone) {
    parsed.error = "未知命令：" + words.front();
    return parsed;
  }
  options.links.assign(words.begin() + 1, words.end());
  // Help skips the checks below, so "info --help" needs no link and "list -o x --help" is
  // accepted.
  if (options.help) return parsed;
  if (options.links.empty()) {
    parsed.error = "缺少链接";
  } else if (options.json && options.command == Command::kGet) {
    parsed.error = "get 没有 --json 选项";
  } else if (!getOption.empty() && options.command != Command::kGet) {
    parsed.error = "选项 " + getOption + " 只用于 get";
  }
  return parsed;
}

}  // namespace shiliu::cli
