#pragma once

#include <string>

namespace shiliu {

// Why a Bilibili request gave no usable result. Each kind has one message for the user.
enum class BiliError {
  kNone,
  kBadLink,       // the text names no Bilibili video
  kNetwork,       // no answer (name resolution, connection, time-out, TLS)
  kUnavailable,   // deleted, private, under review or never existed
  kRegionLocked,  // not open in the user's region
  kPaidContent,   // bangumi, film, course or paid-only video
  kMembersOnly,   // a bangumi episode for paying members (大会员) only, or only its preview
  kRiskControl,   // the site's risk control refused the request (-412, -352)
  kAccessDenied,  // refused (-403) even with fresh signing keys
  kBadAnswer,     // an answer that could not be read
  kNoStream,      // the answer named no stream to download
};

// The message shown to the user for `error`. It never holds a cookie or any other
// request detail; kRiskControl names the site's code when one is given.
std::string BiliErrorMessage(BiliError error, int apiCode = 0);

// The kind of failure an interface answer's "code" stands for; kNone for 0.
BiliError BiliErrorForCode(int apiCode);

// A value read from Bilibili, or why there is none.
template <class T>
struct BiliResult {
  T value{};
  BiliError error = BiliError::kNone;
  int apiCode = 0;  // the answer's "code" when the site refused, else 0

  bool ok() const { return error == BiliError::kNone; }
  std::string message() const { return BiliErrorMessage(error, apiCode); }
};

}  // namespace shiliu
