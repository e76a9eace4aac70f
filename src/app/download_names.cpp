#include "app/download_names.h"

#include "app/paths.h"
#include "text/text_utils.h"

namespace shiliu {

std::string TitleName(std::string_view title) { return CleanTitle(title); }

std::string NumberName(std::string_view number) {
  std::string digits;
  for (char c : number) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

std::string StampedFileBase(std::string_view title) {
  return TitleName(title) + "_" + MillisecondStamp();
}

std::string StampedFileBase(std::string_view title, int offset) {
  return TitleName(title) + "_" + std::to_string(std::stoll(MillisecondStamp()) + offset);
}

std::string NumberedFileBase(std::string_view number, std::string_view title) {
  return NumberName(number) + "_" + TitleName(title);
}

std::string DownloadFolderFor(std::string_view title) {
  std::string name = TitleName(title);
  if (name.empty()) return DownloadRoot();
  return DownloadRoot() + name + "/";
}

}  // namespace shiliu
