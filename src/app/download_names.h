#pragma once

#include <string>
#include <string_view>

namespace shiliu {

// Names of downloaded files and folders. Every piece that comes from a title, a label, a
// list cell or an imported data file goes through one of these, so a name can only hold
// ASCII letters and digits and Chinese characters: no separator, no "..", nothing that
// could lead a path out of DownloadRoot.

// A title made fit for a file or folder name (CleanTitle); may come out empty.
std::string TitleName(std::string_view title);

// A number made fit for a file name: its ASCII digits only, in their order.
std::string NumberName(std::string_view number);

// Base of a single download's file names: TitleName(title), "_" and a 13-digit
// millisecond stamp. All files of one download share one base.
std::string StampedFileBase(std::string_view title);
// The same with `offset` added to the stamp, so that the works one batch saves at the same
// moment get names of their own (offset 0, 1, 2, ... for its works in order).
std::string StampedFileBase(std::string_view title, int offset);

// Base of a numbered item's file names: NumberName(number), "_" and TitleName(title).
std::string NumberedFileBase(std::string_view number, std::string_view title);

// Folder below DownloadRoot named TitleName(title), with a final "/"; DownloadRoot itself
// when the title cleans to nothing.
std::string DownloadFolderFor(std::string_view title);

}  // namespace shiliu
