#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shiliu {

// Names of downloaded files and folders. Every piece that comes from a title, a label, a
// list cell or an imported data file goes through one of these, so a name can only hold
// ASCII letters and digits and Chinese characters: no separator, no "..", nothing that
// could lead a path out of DownloadRoot.
//
// A name holds at most kMaxNameBytes bytes, the limit of Linux file systems. A file base
// leaves kNameEndingRoom of them for what the program appends. The longest ending is that
// of an unfinished stream file: ".<quality>-<codec>.video.m4s" (21 bytes at most) and the
// ".part.meta" the download keeps beside its ".part" file (10). Every other ending is
// shorter: an extension, a picture's "_<number>" and served extension, the merge's
// ".mp4.merging". Only a title is ever cut, at a character boundary; names of ordinary
// titles stay as they are.

inline constexpr std::size_t kMaxNameBytes = 255;
inline constexpr std::size_t kNameEndingRoom = 31;
// The longest file base, in bytes.
inline constexpr std::size_t kMaxFileBaseBytes = kMaxNameBytes - kNameEndingRoom;

// A title made fit for a file or folder name (CleanTitle); may come out empty.
std::string TitleName(std::string_view title);

// A number made fit for a file name: its ASCII digits only, in their order.
std::string NumberName(std::string_view number);

// Base of a single download's file names: TitleName(title), "_" and a 13-digit
// millisecond stamp, the title cut to fit kMaxFileBaseBytes. All files of one download
// share one base.
std::string StampedFileBase(std::string_view title);
// The same with `offset` added to the stamp, so that the works one batch saves at the same
// moment get names of their own (offset 0, 1, 2, ... for its works in order).
std::string StampedFileBase(std::string_view title, int offset);

// Base of a numbered item's file names: NumberName(number), "_" and TitleName(title), cut
// to fit kMaxFileBaseBytes (the title first).
std::string NumberedFileBase(std::string_view number, std::string_view title);

// Folder below DownloadRoot named TitleName(title) (cut to kMaxNameBytes), with a final
// "/"; DownloadRoot itself when the title cleans to nothing.
std::string DownloadFolderFor(std::string_view title);
// The same below `root` (ending in "/") instead of DownloadRoot.
std::string DownloadFolderFor(const std::string& root, std::string_view title);

}  // namespace shiliu
