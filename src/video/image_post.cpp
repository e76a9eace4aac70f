/*
 * Helpers for image posts, whose pictures travel as an ordered list of addresses. The list can be
 * written as compact JSON text or as a stored record's array, and read back from either. Addresses
 * can also be taken from a work's "images" data. The list maps to numbered download files and to
 * an end-of-download summary line.
 */
#include "video/image_post.h"

#include <nlohmann/json.hpp>

#include "text/json_document.h"

namespace shiliu {

std::string ImagePostSummary(std::size_t pictureCount) {
  return "图文作品：共 " + std::to_string(pictureCount) + " 张图片";
}

std::string ImageListText(const std::vector<std::string>& addresses) {
  // No pictures give empty text, not "[]", matching the empty list that marks a video.
  if (addresses.empty()) return {};
  // Addresses are ASCII in practice; anything else is kept as replacement characters
  // rather than making the list unwritable.
  return nlohmann::json(addresses).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<std::string> PicturesAt(const JsonDocument& record, const std::string& path) {
  std::vector<std::string> addresses;
  // The count bounds the loop; each element is read by appending its index in brackets to the
  // path.
  const int count = record.GetCount(path);
  for (int i = 0; i < count; ++i) {
    std::string address = record.GetText(path + "[" + std::to_string(i) + "]");
    // Empty elements are skipped, so later addresses move up and the result can be shorter than
    // count.
    if (!address.empty()) addresses.push_back(std::move(address));
  }
  return addresses;
}

void AppendPictures(JsonDocument& record, const std::vector<std::string>& addresses,
                    const std::string& member) {
  for (const std::string& address : addresses) record.AppendText(address, member);
}

std::vector<std::string> ReadImageList(std::string_view text) {
  // The document bounds the nesting of whatever a stored file holds.
  JsonDocument list;
  list.Parse(std::string(text));
  // An empty path means the array is the document's top level.
  return PicturesAt(list, "");
}

std::vector<std::string> ReadPictureAddresses(const JsonDocument& work,
                                              const std::string& imagesPath,
                                              const std::string& listMember) {
  std::vector<std::string> addresses;
  const int count = work.GetCount(imagesPath);
  for (int i = 0; i < count; ++i) {
    std::string address =
        work.GetText(imagesPath + "[" + std::to_string(i) + "]['" + listMember + "'][0]");
    if (address.empty()) continue;
    if (address.starts_with("//")) address.insert(0, "https:");
    addresses.push_back(std::move(address));
  }
  return addresses;
}

std::vector<PictureFile> PictureFiles(const std::string& base,
                                      const std::vector<std::string>& addresses) {
  std::vector<PictureFile> files;
  for (size_t i = 0; i < addresses.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    // Numbering starts at 1: base "x" with two addresses gives "x_1.jpg" as "图片1" and "x_2.jpg" as
    // "图片2".
    files.push_back({addresses[i], base + "_" + number + ".jpg", "图片" + number});
  }
  return files;
}

std::string PicturesLine(int saved, int total) {
  // A partial result reports the failed count: saved 3 of total 5 gives "2 张图片下载失败（共 5 张）".
  if (saved == total) return "【 图 集 】：" + std::to_string(total) + " 张图片下载成功！";
  return "【 图 集 】：" + std::to_string(total - saved) + " 张图片下载失败（共 " +
         std::to_string(total) + " 张）！请稍后重试！";
}

}  // namespace shiliu
