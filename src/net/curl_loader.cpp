#include "net/curl_loader.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <type_traits>
#include <utility>

// curl.h wraps these two in type-checking macros under GCC; this file defines the
// functions themselves.
#undef curl_easy_setopt
#undef curl_easy_getinfo

namespace shiliu {
namespace {

// The libcurl functions the program calls, as found in the loaded library.
struct CurlFunctions {
  decltype(&::curl_global_init) globalInit = nullptr;
  decltype(&::curl_easy_init) easyInit = nullptr;
  decltype(&::curl_easy_setopt) easySetopt = nullptr;
  decltype(&::curl_easy_perform) easyPerform = nullptr;
  decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&::curl_easy_reset) easyReset = nullptr;
  decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&::curl_easy_strerror) easyStrerror = nullptr;
  decltype(&::curl_slist_append) slistAppend = nullptr;
  decltype(&::curl_slist_free_all) slistFreeAll = nullptr;
};

struct CurlLoad {
  CurlFunctions functions;
  std::string failure;  // empty: every function was found
};

// The loader's reason without the file name it starts with, which the text names already.
std::string OpenFailureReason(const std::string& file) {
  const char* message = ::dlerror();
  std::string reason = message != nullptr ? message : "未知原因";
  if (reason.starts_with(file + ": ")) reason.erase(0, file.size() + 2);
  return reason;
}

CurlLoad LoadFrom(const std::string& file) {
  CurlLoad load;
  void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    load.failure = "无法载入网络库 " + file + "（" + OpenFailureReason(file) + "）";
    return load;
  }
  const char* missing = nullptr;
  auto resolve = [&](const char* name, auto& function) {
    if (missing != nullptr) return;
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
        ::dlsym(library, name));
    if (function == nullptr) missing = name;
  };
  CurlFunctions& f = load.functions;
  resolve("curl_global_init", f.globalInit);
  resolve("curl_easy_init", f.easyInit);
  resolve("curl_easy_setopt", f.easySetopt);
  resolve("curl_easy_perform", f.easyPerform);
  resolve("curl_easy_getinfo", f.easyGetinfo);
  resolve("curl_easy_reset", f.easyReset);
  resolve("curl_easy_cleanup", f.easyCleanup);
  resolve("curl_easy_strerror", f.easyStrerror);
  resolve("curl_slist_append", f.slistAppend);
  resolve("curl_slist_free_all", f.slistFreeAll);
  if (missing != nullptr) {
    load.failure = "网络库 " + file + " 缺少函数 " + missing;
    load.functions = {};
    ::dlclose(library);
  }
  return load;
}

std::string& LibraryFile() {
  static std::string file = kCurlLibraryFile;
  return file;
}

const CurlLoad& ProcessLoad() {
  // A function-local static is initialised exactly once, also when several threads
  // make their first call together.
  static const CurlLoad load = LoadFrom(LibraryFile());
  return load;
}

// The functions of the process-wide load; null while libcurl cannot be loaded.
const CurlFunctions* Curl() {
  const CurlLoad& load = ProcessLoad();
  return load.failure.empty() ? &load.functions : nullptr;
}

}  // namespace

std::string TryLoadCurl(const std::string& file) { return LoadFrom(file).failure; }

const std::string& CurlLoadFailure() { return ProcessLoad().failure; }

void SetCurlLibraryFile(std::string file) { LibraryFile() = std::move(file); }

}  // namespace shiliu

// The libcurl functions the program calls, each going on to the loaded library's own.
extern "C" {

CURLcode curl_global_init(long flags) {
  const auto* curl = shiliu::Curl();
  return curl != nullptr ? curl->globalInit(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init(void) {
  const auto* curl = shiliu::Curl();
  return curl != nullptr ? curl->easyInit() : nullptr;
}

// The value after the option is passed on with the type libcurl reads it as, which the
// option number's range tells.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
  const auto* curl = shiliu::Curl();
  if (curl == nullptr) return CURLE_FAILED_INIT;
  using AnyFunction = void (*)();
  va_list args;
  va_start(args, option);
  CURLcode result;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    result = curl->easySetopt(handle, option, va_arg(args, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    result = curl->easySetopt(handle, option, va_arg(args, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    result = curl->easySetopt(handle, option, va_arg(args, AnyFunction));
  } else if (option < CURLOPTTYPE_BLOB) {
    result = curl->easySetopt(handle, option, va_arg(args, curl_off_t));
  } else {
    result = curl->easySetopt(handle, option, va_arg(args, void*));
  }
  va_end(args);
  return result;
}

CURLcode curl_easy_perform(CURL* handle) {
  const auto* curl = shiliu::Curl();
  return curl != nullptr ? curl->easyPerform(handle) : CURLE_FAILED_INIT;
}

// Every result argument of curl_easy_getinfo is a pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
  const auto* curl = shiliu::Curl();
  if (curl == nullptr) return CURLE_FAILED_INIT;
  va_list args;
  va_start(args, info);
  const CURLcode result = curl->easyGetinfo(handle, info, va_arg(args, void*));
  va_end(args);
  return result;
}

void curl_easy_reset(CURL* handle) {
  if (const auto* curl = shiliu::Curl()) curl->easyReset(handle);
}

void curl_easy_cleanup(CURL* handle) {
  if (const auto* curl = shiliu::Curl()) curl->easyCleanup(handle);
}

const char* curl_easy_strerror(CURLcode code) {
  const auto* curl = shiliu::Curl();
  return curl != nullptr ? curl->easyStrerror(code) : shiliu::CurlLoadFailure().c_str();
}

curl_slist* curl_slist_append(curl_slist* list, const char* data) {
  const auto* curl = shiliu::Curl();
  return curl != nullptr ? curl->slistAppend(list, data) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
  if (const auto* curl = shiliu::Curl()) curl->slistFreeAll(list);
}

}  // extern "C"
