/*
 * Writes bytes at explicit offsets through pwrite, which leaves the shared file position alone, so
 * writers on separate ranges do not move each other's position.
 */
#include "net/positional_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace shiliu {

PositionalFile::~PositionalFile() {
  if (m_fd >= 0) ::close(m_fd);
}

bool PositionalFile::fail(const std::string& what) {
  m_error = what + "：" + std::strerror(errno);
  return false;
}

bool PositionalFile::open(const std::string& path) {
  m_path = path;
  // Without O_EXCL or O_TRUNC an existing file is reused with its content in place.
  m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  return m_fd >= 0 || fail("无法打开文件 " + path);
}

bool PositionalFile::writeAt(std::int64_t offset, std::string_view data) {
  while (!data.empty()) {
    const ssize_t done = ::pwrite(m_fd, data.data(), data.size(), static_cast<off_t>(offset));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return fail("写入文件失败 " + m_path);
    data.remove_prefix(static_cast<size_t>(done));
    // A short write advances both data and offset, so the rest lands right after it.
    offset += done;
  }
  return true;
}

bool PositionalFile::close() {
  if (m_fd < 0) return false;
  const bool ok = ::close(m_fd) == 0;
  m_fd = -1;
  return ok || fail("写入文件失败 " + m_path);
}

}  // namespace shiliu
