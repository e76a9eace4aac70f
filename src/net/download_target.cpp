/*
 * Appends a download's bytes to a file through one buffer: open places the descriptor at the
 * file's end, append buffers or writes through, restart cuts the file to zero, and close flushes
 * and may remove an empty file this object created. m_size and m_written count buffered bytes too,
 * so they run ahead of the disk until a flush.
 */
#include "net/download_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace shiliu {
namespace {

constexpr size_t kBufferBytes = size_t{1} << 20;

}  // namespace

DownloadTarget::~DownloadTarget() {
  if (m_fd >= 0) ::close(m_fd);
}

bool DownloadTarget::fail(const std::string& what) {
  m_error = what + "：" + std::strerror(errno);
  return false;
}

bool DownloadTarget::open(const std::string& path) {
  m_path = path;
  // Trying to create first tells a new file from an existing one without a race.
  m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  m_created = m_fd >= 0;
  // An existing file is opened without O_TRUNC, so its bytes stay and m_created stays false.
  if (m_fd < 0 && errno == EEXIST) m_fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (m_fd < 0) return fail("无法打开文件 " + path);
  const off_t end = ::lseek(m_fd, 0, SEEK_END);
  if (end < 0) return fail("无法读取文件大小 " + path);
  m_size = end;
  m_buffer.reserve(kBufferBytes);
  return true;
}

bool DownloadTarget::restart() {
  m_buffer.clear();
  if (::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0) {
    return fail("无法清空文件 " + m_path);
  }
  m_size = 0;
  m_written = 0;
  return true;
}

bool DownloadTarget::append(std::string_view data) {
  // Example: 700 KiB buffered plus 500 KiB arriving exceeds 1 MiB, so the buffer is written first
  // and the 500 KiB is then buffered.
  if (m_buffer.size() + data.size() > kBufferBytes && !flush()) return false;
  if (data.size() >= kBufferBytes) {
    if (!writeAll(data)) return false;
  } else {
    m_buffer.append(data);
  }
  m_size += static_cast<std::int64_t>(data.size());
  m_written += static_cast<std::int64_t>(data.size());
  return true;
}

bool DownloadTarget::flush() {
  const bool ok = writeAll(m_buffer);
  m_buffer.clear();
  return ok;
}

bool DownloadTarget::writeAll(std::string_view data) {
  while (!data.empty()) {
    const ssize_t done = ::write(m_fd, data.data(), data.size());
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return fail("写入文件失败 " + m_path);
    data.remove_prefix(static_cast<size_t>(done));
  }
  return true;
}

bool DownloadTarget::close(bool complete) {
  if (m_fd < 0) return false;
  bool ok = flush();
  // A close failure is reported only when the flush succeeded, so the first error text is kept.
  if (::close(m_fd) != 0 && ok) ok = fail("写入文件失败 " + m_path);
  m_fd = -1;
  if (m_created && !complete) {
    struct stat info {};
    if (::stat(m_path.c_str(), &info) == 0 && info.st_size == 0) ::unlink(m_path.c_str());
  }
  return ok;
}

}  // namespace shiliu
