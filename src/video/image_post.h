#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace shiliu {

class JsonDocument;

// Image posts (图文): works that are a series of pictures with background music instead
// of a video. Their pictures travel as a list of addresses, in the post's order; a work
// with an empty list is a video.

// Put in front of an image post's title in the blogger and collection lists, so that
// such a row stands out from the videos around it.
inline constexpr char kImagePostMarker[] = "【图文】";

// Name of the member that keeps an image post's picture list in a stored record (the
// history record, an episode of the collection data file). Records of videos have none.
inline constexpr char kPicturesMember[] = "图集";

// What the video label shows for an image post: that it is one, and how many pictures.
std::string ImagePostSummary(std::size_t pictureCount);

// The picture list as a compact JSON array of texts, as the history record ("图集"), the
// lists' hidden column and the collection data file keep it. Empty text for no pictures.
std::string ImageListText(const std::vector<std::string>& addresses);

// The addresses of such a JSON array, in order, empty elements left out; text that is no
// JSON array gives none.
std::vector<std::string> ReadImageList(std::string_view text);

// The non-empty texts of the array at `path` of a stored record, in order (none when
// there is no array there).
std::vector<std::string> PicturesAt(const JsonDocument& record, const std::string& path);

// Appends the pictures, in order, as the array `member` of a stored record; nothing for
// an empty list.
void AppendPictures(JsonDocument& record, const std::vector<std::string>& addresses,
                    const std::string& member);

// The picture addresses of the "images" array at `imagesPath` of a work's data: the first
// entry of each picture's `listMember` ("urlList" in page data, "url_list" in the works
// answer). An address without a scheme ("//host/…") gets "https:" in front; pictures
// without an address are left out.
std::vector<std::string> ReadPictureAddresses(const JsonDocument& work,
                                              const std::string& imagesPath,
                                              const std::string& listMember);

// One picture of an image post as a file to download.
struct PictureFile {
  std::string url;
  // base + "_" + the picture's number from 1 + ".jpg"; a download that learns the served
  // type puts that type's extension in place of ".jpg".
  std::string path;
  // "图片1", "图片2", …: what the download shows and records the file as.
  std::string kind;
};

// The files an image post's "视频" download saves: every picture, in order, numbered from
// 1 after the base that the other files of the download share.
std::vector<PictureFile> PictureFiles(const std::string& base,
                                      const std::vector<std::string>& addresses);

// The line a download of the pictures reports when it ends: all saved, or how many of
// how many failed.
std::string PicturesLine(int saved, int total);

}  // namespace shiliu
