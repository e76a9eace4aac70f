#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/resource_identity.h"

namespace shiliu {

class CancelSignal;

// What a server tells about a resource before any of its body is fetched.
struct ResourceFacts {
  // HTTP status of the final answer after redirects; 0 when none came.
  int status = 0;
  // Size of the resource as stored (unknown when the answer is compressed or says none).
  std::optional<std::int64_t> length;
  // Lower-case media type without parameters; empty when not given.
  std::string contentType;
  // The resource's validators, as sent; empty when not given.
  std::string etag;
  std::string lastModified;
  // The server answers range requests.
  bool acceptsRanges = false;

  bool ok() const { return status / 100 == 2; }
  ResourceIdentity identity() const { return {length, etag, lastModified}; }
};

// Asks for the resource's size, type and validators with a HEAD request carrying the
// same header lines a download sends (DownloadRequestLines of headerLines, no range).
// A server that refuses HEAD or gives no size is asked once more for the first byte
// alone (a GET with "Range: bytes=0-0"), whose Content-Range tells the size. Follows
// redirects; gives up after a few seconds without an answer.
ResourceFacts ProbeResource(const std::string& url, const std::vector<std::string>& headerLines,
                            CancelSignal* cancel = nullptr);

}  // namespace shiliu
