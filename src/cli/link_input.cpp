/*
 * Builds the final link list from the command-line links, reading standard input wherever "-"
 * stands.
 */
#include "cli/link_input.h"

namespace shiliu::cli {

namespace {

std::string Trimmed(const std::string& line) {
  const char* kSpace = " \t\r\n";
  const std::size_t first = line.find_first_not_of(kSpace);
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

std::vector<std::string> ExpandLinks(const std::vector<std::string>& arguments,
                                     std::istream& in) {
  std::vector<std::string> links;
  for (const std::string& argument : arguments) {
    if (argument != "-") {
      links.push_back(argument);
      continue;
    }
    // Reading goes to the end of the input, so a second "-" finds the stream exhausted and adds
    // nothing.
    for (std::string line; std::getline(in, line);) {
      std::string link = Trimmed(line);
      if (!link.empty()) links.push_back(std::move(link));
    }
  }
  return links;
}

}  // namespace shiliu::cli
