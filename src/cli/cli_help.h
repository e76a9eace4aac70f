#pragma once

#include <string>

#include "cli/cli_options.h"

namespace shiliu::cli {

// The text of --help: the program's (Command::kNone) or one command's.
std::string HelpText(Command command);

// The line that follows a usage error.
inline constexpr char kHelpHint[] = "用 shiliu-cli --help 查看用法";

}  // namespace shiliu::cli
