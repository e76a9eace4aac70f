/*
 * Holds the help text of the program and of each command as fixed strings and returns one by
 * command. kNone, and any value the switch does not name, falls back to the program's text.
 */
#include "cli/cli_help.h"

namespace shiliu::cli {

namespace {

// ParseCommandLine leaves the command at kNone when no word comes before --help, so this is also
// what --help alone prints. Its exit codes are the values of kExitOk, kExitFailed, kExitUsage and
// interrupt::kExitCode.
constexpr char kProgramHelp[] =
    "用法: shiliu-cli [--config 文件] [--cookie-file 文件] 命令 [选项] 链接...\n"
    "\n"
    "石榴视频解析的命令行程序：解析抖音、B站的分享链接并保存其中的媒体，无需图形界面。\n"
    "\n"
    "命令:\n"
    "  info   解析每个链接，显示标题、作者、类型、媒体地址、图片、分P或剧集\n"
    "  list   显示合集或列表的各行：序号、标题、状态\n"
    "  get    保存链接中的媒体，文件名与窗口保存的相同\n"
    "\n"
    "通用选项:\n"
    "  --config 文件        读取此设置文件，代替 文档 文件夹中的 视频配置.ini\n"
    "  --cookie-file 文件   读取 Netscape 格式的 cookies.txt，用其中抖音、B站的 cookie\n"
    "  -h, --help           显示帮助；放在命令后显示该命令的帮助\n"
    "\n"
    "链接写成 - 时，从标准输入逐行读取链接。\n"
    "\n"
    "退出码: 0 全部成功；1 有链接或文件失败；2 用法错误；130 被 Ctrl+C 中断\n"
    "（已下载的部分保留为 .part 和 .part.meta，下次 get 继续）。\n";

constexpr char kInfoHelp[] =
    "用法: shiliu-cli info [--json] 链接...\n"
    "\n"
    "解析每个链接并显示：类型（视频、图文、B站视频、合集、分P列表、B站列表）、标题、\n"
    "作者、封面、视频和音乐地址、图片，以及合集、分P或列表的各项。\n"
    "\n"
    "  --json   每个链接输出一行 JSON 对象，字段: link kind title author cover video\n"
    "           music images items（items 的每项: number title link status）\n"
    "\n"
    "博主主页需要浏览器，请在程序的 主页 窗口访问。\n";

constexpr char kListHelp[] =
    "用法: shiliu-cli list [--json] 链接\n"
    "\n"
    "显示合集、分P视频或B站列表的各行：序号、标题和列表给出的状态（如 已失效、会员）。\n"
    "\n"
    "  --json   每行输出一个 JSON 对象，字段: number title link status\n";

// The -j range of 1 to 16 stated here is the one ReadCount enforces.
constexpr char kGetHelp[] =
    "用法: shiliu-cli get [-o 文件夹] [-k 种类] [-j 数量] 链接...\n"
    "\n"
    "保存链接中的媒体，文件名、下载记录和 已存在 的规则与窗口相同：已保存的文件不再下载。\n"
    "合集、分P视频和B站列表保存每一项，放在以其标题命名的文件夹中，文件名为 序号_标题。\n"
    "\n"
    "  -o 文件夹   保存到此文件夹（默认：窗口的下载文件夹 已解析视频）\n"
    "  -k 种类     要保存的种类，以逗号分隔: video,cover,music,danmaku,subtitles\n"
    "              （默认 video：与视频窗口的默认勾选相同，只保存视频；图文保存其图片）\n"
    "              danmaku（弹幕，.xml 和 .ass）与 subtitles（字幕，每种语言一个 .srt）\n"
    "              只属于B站视频，可与媒体一起保存，也可单独保存\n"
    "  -j 数量     同时下载的文件数，1 到 16（默认：设置中的 同时下载）\n"
    "\n"
    "标准输出每行一个保存的文件路径；进度写到标准错误：终端上每个下载中的文件一条进度条，\n"
    "否则每个结束的文件一行。\n"
    "Ctrl+C 立即停止，未完成的文件保留为 .part 和 .part.meta 供下次继续，退出码 130。\n";

}  // namespace

std::string HelpText(Command command) {
  switch (command) {
    case Command::kInfo:
      return kInfoHelp;
    case Command::kList:
      return kListHelp;
    case Command::kGet:
      return kGetHelp;
    // kNone breaks out instead of returning, so it shares the final return with any value outside
    // the enum.
    case Command::kNone:
      break;
  }
  return kProgramHelp;
}

}  // namespace shiliu::cli
