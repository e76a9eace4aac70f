#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/download_outcome.h"
#include "net/download_request_lines.h"
#include "net/resource_identity.h"

namespace shiliu {

class CancelSignal;

// Takes a range's body in order: how many of the bytes it kept (fewer ends the transfer
// as complete, the rest being no longer wanted), or none when they could not be written.
using RangeSink = std::function<std::optional<size_t>(std::string_view bytes)>;

// Fetches one range of a resource on a connection of its own (a GET with Range and, when
// given, If-Range), handing the body to sink. Only a 206 answer for exactly the asked
// offset, uncompressed, of a resource that `known` does not tell apart, is taken; a full
// answer (the server ignores ranges, or If-Range found the resource changed), another
// offset or a 416 end the fetch with mismatch set and nothing taken. Other statuses fail
// with the status given, a dropped or stalled connection as interrupted, a cancel at once.
// complete means the answer's body ended normally or the sink wanted no more.
DownloadOutcome FetchRange(const std::string& url, const std::vector<std::string>& headerLines,
                           const RangeRequest& range, const ResourceIdentity& known,
                           CancelSignal* cancel, const RangeSink& sink);

}  // namespace shiliu
