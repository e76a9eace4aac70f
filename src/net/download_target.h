#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shiliu {

// The file a download writes into: opened at its end so that a download continues what
// the file already holds, written through one 1 MiB buffer. Every operation returns
// false on failure and leaves a description in errorText().
class DownloadTarget {
 public:
  DownloadTarget() = default;
  ~DownloadTarget();
  DownloadTarget(const DownloadTarget&) = delete;
  DownloadTarget& operator=(const DownloadTarget&) = delete;

  // Opens the file for writing after its content, creating it when it does not exist.
  // Nothing is created when the folder is missing.
  bool open(const std::string& path);
  // Empties the file, for a server that sends the whole resource instead of the rest.
  bool restart();
  // Adds bytes after the content, buffered.
  bool append(std::string_view data);
  // Writes out the buffer and closes the file. A file that this download created and
  // that still holds nothing is removed unless the download is complete (an empty
  // resource), so a failed download leaves no empty file behind.
  bool close(bool complete);

  // What the file holds, including buffered bytes.
  std::int64_t size() const { return m_size; }
  // Bytes added by this download (after the last restart).
  std::int64_t written() const { return m_written; }
  const std::string& errorText() const { return m_error; }

 private:
  bool flush();
  bool writeAll(std::string_view data);
  bool fail(const std::string& what);

  std::string m_path;
  int m_fd = -1;
  bool m_created = false;
  std::int64_t m_size = 0;
  std::int64_t m_written = 0;
  std::string m_buffer;
  std::string m_error;
};

}  // namespace shiliu
