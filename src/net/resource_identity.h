#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace shiliu {

struct ResponseHead;

// What a server says about a resource that tells one version of it from another: its
// full length and its validators. A partial file keeps the identity of the resource its
// bytes came from, so that a resume only ever continues the same bytes.
struct ResourceIdentity {
  std::optional<std::int64_t> length;
  std::string etag;          // as sent, quotes included ("\"abc\"", "W/\"abc\"")
  std::string lastModified;  // as sent

  // The validator an If-Range request may carry: a strong ETag, else the Last-Modified
  // date; empty when there is none (a weak ETag may not be used for ranges).
  std::string rangeValidator() const;

  // Whether `other` may describe another version of the resource: a length or an ETag
  // (or, where either side has no ETag, a Last-Modified date) that both give and that
  // differ. Facts only one side knows decide nothing.
  bool differsFrom(const ResourceIdentity& other) const;

  bool empty() const { return !length && etag.empty() && lastModified.empty(); }
};

// The identity an answer gives: the length from Content-Range's total, or from
// Content-Length for an uncompressed 200 answer, and its validators.
ResourceIdentity IdentityOf(const ResponseHead& head);

}  // namespace shiliu
