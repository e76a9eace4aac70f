#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "download/segment_plan.h"
#include "net/resource_identity.h"

namespace shiliu {

// A download writes into "<name>.part" and renames it to "<name>" only when it is whole,
// so a file under its final name is always complete. Beside the partial file,
// "<name>.part.meta" keeps what the server said of the resource when its first byte was
// written (length, ETag, Last-Modified), so that a later run continues the partial file
// only while the server still serves the same bytes. A file fetched in segments (several
// ranges at once, each written at its offset) also keeps there the ranges still missing,
// so that a later run fetches exactly those; such a file is never continued at its end.
inline constexpr char kPartSuffix[] = ".part";
inline constexpr char kPartFactsSuffix[] = ".part.meta";

std::string PartPathOf(const std::string& finalPath);
std::string PartFactsPathOf(const std::string& finalPath);

// The facts file's text: "length=<n>", "etag=<value>" and "last-modified=<value>" lines,
// each only when known, then a "segment=<first>-<last>:<done>" line for each range of a
// segmented file that still misses bytes.
std::string FormatPartFacts(const ResourceIdentity& facts,
                            const std::vector<Segment>& segments = {});
// Reads that text; lines it does not know, and values that are malformed, are left out,
// as is a range that does not start after the range before it.
ResourceIdentity ReadPartFacts(std::string_view text);
std::vector<Segment> ReadPartSegments(std::string_view text);

// The facts kept for the partial file of finalPath; empty when there are none.
ResourceIdentity LoadPartFacts(const std::string& finalPath);
// The missing ranges kept for the partial file of finalPath; empty for a file fetched on
// one connection (or none).
std::vector<Segment> LoadPartSegments(const std::string& finalPath);
// Whether the partial file of finalPath may be continued: its facts are there and each of
// their missing ranges reads. Without them neither the file's origin nor, for a file
// fetched in segments, its holes are known, and continuing it could splice wrong bytes.
bool PartialFileContinuable(const std::string& finalPath);
// Keeps the facts for the partial file of finalPath (written whole or not at all).
bool SavePartFacts(const std::string& finalPath, const ResourceIdentity& facts,
                   const std::vector<Segment>& segments = {});
// Removes the partial file of finalPath and its facts.
void RemovePartialFile(const std::string& finalPath);

}  // namespace shiliu
