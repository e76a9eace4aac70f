/*
 * IdentityOf reads an identity from an answer's head; the methods choose an If-Range validator and
 * compare two identities.
 */
#include "net/resource_identity.h"

#include "net/response_head.h"

namespace shiliu {

std::string ResourceIdentity::rangeValidator() const {
  if (!etag.empty() && !etag.starts_with("W/")) return etag;
  return lastModified;
}

bool ResourceIdentity::differsFrom(const ResourceIdentity& other) const {
  if (length && other.length && *length != *other.length) return true;
  if (!etag.empty() && !other.etag.empty()) return etag != other.etag;
  return !lastModified.empty() && !other.lastModified.empty() &&
         lastModified != other.lastModified;
}

ResourceIdentity IdentityOf(const ResponseHead& head) {
  ResourceIdentity identity;
  // A ranged answer's Content-Length counts only the slice, so Content-Range's total is used; a
  // compressed length is not the stored size.
  if (head.status == 206 || head.status == 416) {
    identity.length = head.rangeTotal;
  } else if (!head.compressed()) {
    identity.length = head.contentLength;
  }
  identity.etag = head.etag;
  identity.lastModified = head.lastModified;
  return identity;
}

}  // namespace shiliu
