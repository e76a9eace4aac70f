#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shiliu {

class CancelSignal;

// What a HEAD request tells about a resource before any of its body is fetched.
struct ResourceFacts {
  // HTTP status of the final answer after redirects; 0 when none came.
  int status = 0;
  // Size of the resource as stored (unknown when the answer is compressed or says none).
  std::optional<std::int64_t> length;
  // Lower-case media type without parameters; empty when not given.
  std::string contentType;

  bool ok() const { return status / 100 == 2; }
};

// Asks for the resource's size and type with a HEAD request carrying the same header
// lines a download sends (DownloadRequestLines of headerLines, no range). Follows
// redirects; gives up after a few seconds without an answer.
ResourceFacts ProbeResource(const std::string& url, const std::vector<std::string>& headerLines,
                            CancelSignal* cancel = nullptr);

}  // namespace shiliu
