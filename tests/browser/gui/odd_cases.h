#pragma once

#include <httplib.h>

#include <optional>
#include <string>
#include <vector>

namespace shiliu::test {

// One answer of the "/odd" page of CaptureSite. The page requests `path` with the
// XMLHttpRequest responseType `responseType` and keeps the text it got in seen[id]
// (text types only); its title turns "done" when every request has ended.
struct OddCase {
  int id;
  std::string path;  // holds "case=<id>"
  std::string responseType;
  int status;
  std::string contentType;
  std::string served;
  // The body the host must hand over; nullopt when the response has no text body.
  std::optional<std::string> delivered;
};

const std::vector<OddCase>& OddCases();

// Routes "/odd" and the case paths.
void AddOddCases(httplib::Server& web);

}  // namespace shiliu::test
