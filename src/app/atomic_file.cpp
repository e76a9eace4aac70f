#include "app/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <exception>

namespace shiliu {
namespace {

// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return m_fd; }
  // Closes now, reporting whether the last buffered data reached the file.
  bool close() {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
  }

 private:
  int m_fd;
};

// The file a write lands in: the target of a symbolic link, else the path itself.
std::string WriteTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
  // A dangling link: follow one step so the write creates its target.
  const ssize_t length = ::readlink(path.c_str(), resolved, sizeof resolved - 1);
  if (length <= 0) return path;
  std::string target(resolved, static_cast<size_t>(length));
  if (target.front() == '/') return target;
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Writes `bytes` to a new temporary file beside `target` and flushes it to disk. Returns
// its path, or empty text when it could not be written (nothing is left behind then).
std::string WriteTemporary(const std::string& target, std::string_view bytes, FileAccess access) {
  static std::atomic<unsigned> counter{0};
  const std::string temporary =
      target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  const bool ownerOnly = access == FileAccess::kOwnerOnly;
  // An owner-only file is created 0600 so that its content is never readable by others,
  // not even for the moment before a chmod.
  Descriptor fd(
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0666));
  if (fd.get() < 0) return {};
  struct stat info {};
  if (ownerOnly) {
    ::fchmod(fd.get(), 0600);
  } else if (::stat(target.c_str(), &info) == 0) {
    ::fchmod(fd.get(), info.st_mode & 07777);
  }
  // fsync before the rename: otherwise a power loss may leave the new name on empty data.
  if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 || !fd.close()) {
    ::unlink(temporary.c_str());
    return {};
  }
  return temporary;
}

}  // namespace

FileBytes AtomicFile::Read(const std::string& path) {
  FileBytes result;
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    result.status = errno == ENOENT ? FileReadStatus::kMissing : FileReadStatus::kFailed;
    return result;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode)) return result;
  try {
    result.bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
      if (got < 0) {
        if (errno == EINTR) continue;
        result.bytes.clear();
        return result;
      }
      if (got == 0) break;
      result.bytes.append(buffer, static_cast<size_t>(got));
    }
  } catch (const std::exception&) {  // bad_alloc or length_error: too large for memory
    result.bytes.clear();
    result.bytes.shrink_to_fit();
    return result;
  }
  result.permissions = info.st_mode & 07777;
  result.status = FileReadStatus::kOk;
  return result;
}

bool AtomicFile::Replace(const std::string& path, std::string_view bytes, FileAccess access) {
  const std::string target = WriteTarget(path);
  const std::string temporary = WriteTemporary(target, bytes, access);
  if (temporary.empty()) return false;
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool AtomicFile::CreateNew(const std::string& path, std::string_view bytes, FileAccess access) {
  const std::string target = WriteTarget(path);
  if (::access(target.c_str(), F_OK) == 0) return false;
  const std::string temporary = WriteTemporary(target, bytes, access);
  if (temporary.empty()) return false;
  // link() fails when the name exists, so a file created meanwhile is never replaced.
  bool created = ::link(temporary.c_str(), target.c_str()) == 0;
  if (!created && errno != EEXIST && ::access(target.c_str(), F_OK) != 0) {
    // File systems without hard links: a rename is the next best thing.
    created = ::rename(temporary.c_str(), target.c_str()) == 0;
  }
  ::unlink(temporary.c_str());
  return created;
}

}  // namespace shiliu
