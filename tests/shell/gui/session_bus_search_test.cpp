#include "shell/session_bus_search.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace shiliu {
namespace {

// A listening Unix socket at `path`, as a running bus leaves in the runtime folder.
int ListenAt(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  ::listen(fd, 1);
  return fd;
}

void WriteProgram(const std::filesystem::path& path) {
  std::ofstream(path) << "#!/bin/sh\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// libdbus finds a bus by its address, by the runtime folder's socket, or through
// dbus-launch; only where none of the three can work is the search skipped.
TEST(SessionBusSearch, ABusMayBeFoundByAddressRuntimeSocketOrHelper) {
  test::TempDir root;
  const std::filesystem::path withBus = root.path() / "run-with-bus";
  const std::filesystem::path withoutBus = root.path() / "run-without-bus";
  const std::filesystem::path helpers = root.path() / "helpers";
  const std::filesystem::path empty = root.path() / "empty";
  for (const auto& folder : {withBus, withoutBus, helpers, empty})
    std::filesystem::create_directories(folder);
  const int bus = ListenAt((withBus / "bus").string());
  std::ofstream(withoutBus / "bus") << "not a socket";
  WriteProgram(helpers / "dbus-launch");

  const struct {
    const char* name;
    const char* address;
    std::string runtimeDir;
    std::string searchPath;
    bool mayBeFound;
  } cases[] = {
      {"address set", "unix:path=/run/user/1000/bus", "", empty.string(), true},
      {"runtime socket", nullptr, withBus.string(), empty.string(), true},
      {"helper on the path", "", "", "/nowhere:" + helpers.string(), true},
      {"nothing", nullptr, "", empty.string() + ":/nowhere", false},
      {"runtime file that is no socket", nullptr, withoutBus.string(), empty.string(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SessionBusMayBeFound(c.address, c.runtimeDir.c_str(), c.searchPath),
              c.mayBeFound);
  }
  ::close(bus);
}

}  // namespace
}  // namespace shiliu
