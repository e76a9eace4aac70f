#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shiliu {

// A file written at given offsets, by several connections at once, each into its own
// range: nothing it holds is cut or moved. Writes go straight to the file (pwrite), so
// bytes written are in the file for any later reader. Operations return false on failure
// and leave a description in errorText().
class PositionalFile {
 public:
  PositionalFile() = default;
  ~PositionalFile();
  PositionalFile(const PositionalFile&) = delete;
  PositionalFile& operator=(const PositionalFile&) = delete;

  // Opens the file for writing, creating it when it does not exist; a missing folder
  // creates nothing.
  bool open(const std::string& path);
  // Writes all of data at offset. Safe from several threads for ranges that do not overlap.
  bool writeAt(std::int64_t offset, std::string_view data);
  bool close();

  const std::string& errorText() const { return m_error; }

 private:
  bool fail(const std::string& what);

  std::string m_path;
  int m_fd = -1;
  std::string m_error;
};

}  // namespace shiliu
