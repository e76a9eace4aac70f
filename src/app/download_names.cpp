/*
 * Builds download names: titles pass through CleanTitle, numbers keep only their ASCII digits, and
 * FileBase joins fixed parts with a title cut by Utf8Prefix so the base fits kMaxFileBaseBytes.
 */
#include "app/download_names.h"

#include "app/paths.h"
#include "text/text_utils.h"
#include "text/utf8_scan.h"

namespace shiliu {
namespace {

// `before` + TitleName(title) + `after` within kMaxFileBaseBytes: the title gives way
// first; the fixed parts are cut only when they alone are too long (a crafted number).
std::string FileBase(const std::string& before, std::string_view title, const std::string& after) {
  const std::size_t fixed = before.size() + after.size();
  // Example: a "_" plus 13-digit stamp is 14 bytes, leaving 224 - 14 = 210 bytes for the title;
  // fixed parts of 224 bytes or more leave it none.
  const std::size_t titleRoom = fixed < kMaxFileBaseBytes ? kMaxFileBaseBytes - fixed : 0;
  const std::string base = before + std::string(Utf8Prefix(TitleName(title), titleRoom)) + after;
  return std::string(Utf8Prefix(base, kMaxFileBaseBytes));
}

}  // namespace

std::string TitleName(std::string_view title) { return CleanTitle(title); }

std::string NumberName(std::string_view number) {
  std::string digits;
  for (char c : number) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

std::string StampedFileBase(std::string_view title) {
  return FileBase("", title, "_" + MillisecondStamp());
}

std::string StampedFileBase(std::string_view title, int offset) {
  // The stamp is parsed as a number so the offset adds arithmetically: a stamp ending in 5000 with
  // offset 2 ends in 5002.
  return FileBase("", title, "_" + std::to_string(std::stoll(MillisecondStamp()) + offset));
}

std::string NumberedFileBase(std::string_view number, std::string_view title) {
  return FileBase(NumberName(number) + "_", title, "");
}

std::string DownloadFolderFor(std::string_view title) {
  return DownloadFolderFor(DownloadRoot(), title);
}

std::string DownloadFolderFor(const std::string& root, std::string_view title) {
  const std::string name = TitleName(title);
  if (name.empty()) return root;
  return root + std::string(Utf8Prefix(name, kMaxNameBytes)) + "/";
}

}  // namespace shiliu
