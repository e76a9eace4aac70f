#include "net/curl_loader.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

#include "net/file_downloader.h"
#include "net/web_request.h"
#include "support/temp_dir.h"

namespace shiliu {
namespace {

TEST(TryLoadCurl, SaysWhyALibraryCannotServe) {
  struct Case {
    const char* file;
    const char* failureStart;  // empty: loads
  };
  const Case cases[] = {
      {kCurlLibraryFile, ""},
      {"libshiliu-absent.so.9", "无法载入网络库 libshiliu-absent.so.9（"},
      {"libz.so.1", "网络库 libz.so.1 缺少函数 curl_global_init"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string failure = TryLoadCurl(c.file);
    if (*c.failureStart == '\0') {
      EXPECT_EQ(failure, "");
    } else {
      EXPECT_TRUE(failure.starts_with(c.failureStart)) << failure;
    }
  }
  // The loader's reason comes once, without the file name again.
  const std::string failure = TryLoadCurl("libshiliu-absent.so.9");
  EXPECT_TRUE(failure.ends_with("（cannot open shared object file: No such file or directory）"))
      << failure;
}

// The tests below need a process in which libcurl was never used: each runs its body in a
// new process of this test program.
class CurlFirstUse : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

bool CurlInProcess() {
  void* library = ::dlopen(kCurlLibraryFile, RTLD_NOW | RTLD_NOLOAD);
  if (library != nullptr) ::dlclose(library);
  return library != nullptr;
}

TEST_F(CurlFirstUse, ThreadsLoadingTogetherShareOneLoad) {
  EXPECT_EXIT(
      {
        // Not linked: nothing has loaded libcurl before its first use.
        if (CurlInProcess()) {
          std::cerr << "libcurl loaded before its first use";
          std::exit(1);
        }
        // Each request finds no server on the discard port, after libcurl has served it.
        std::vector<int> statuses(8, -1);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < statuses.size(); ++i) {
          threads.emplace_back(
              [&statuses, i] { statuses[i] = WebRequest("http://127.0.0.1:9/v").status; });
        }
        for (auto& thread : threads) thread.join();
        for (const int status : statuses) {
          if (status != 0) {
            std::cerr << "status " << status;
            std::exit(1);
          }
        }
        std::exit(CurlInProcess() && CurlLoadFailure().empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(CurlFirstUse, WithoutLibcurlEveryRequestFailsWithTheReason) {
  EXPECT_EXIT(
      {
        SetCurlLibraryFile("libshiliu-absent.so.9");
        test::TempDir dir;
        const std::string path = dir.file("视频.mp4");
        const DownloadOutcome outcome =
            FileDownloader::DownloadFile("http://127.0.0.1:9/v.mp4", path);
        const WebResponse response = WebRequest("http://127.0.0.1:9/");
        std::cerr << outcome.error;
        const bool failedCleanly = !outcome.complete && !std::filesystem::exists(path) &&
                                   response.status == 0 && response.body.empty();
        std::exit(failedCleanly ? 0 : 1);
      },
      testing::ExitedWithCode(0), "^无法载入网络库 libshiliu-absent\\.so\\.9（.+）$");
}

}  // namespace
}  // namespace shiliu
