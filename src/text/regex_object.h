#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace shiliu {

// Runs one regular expression over one text and keeps the matches for questions
// afterwards. The syntax is ECMAScript's, matched by character over UTF-8 text: "\s", "\d"
// and "\w" are ASCII only, "." matches everything but a line feed, ranges go by code
// point, and "\uXXXX" names a character. Used on the thread that created it.
class RegexObject {
 public:
  // Runs `pattern` over `subject`, replacing the matches of any earlier run. With
  // `global` every match is kept, scanning on from the end of each one (an empty match
  // steps one character); without it only the first. `multiLine` lets "^" and "$" match
  // at line feeds; `expandQuoteMarker` turns "#引号" in the pattern into a double quote.
  // Returns false, with no matches kept, when the pattern does not compile or matching
  // fails (for instance on a runaway pattern); true otherwise, also when nothing matched.
  bool RunPattern(const std::string& pattern, const std::string& subject,
                  bool caseSensitive = false, bool multiLine = true, bool global = true,
                  bool expandQuoteMarker = false);

  // Number of matches of the last run; 0 before the first run and after a failed one.
  int MatchCount() const;

  // Text of match `n`, counted from 1; empty when there is no such match.
  std::string MatchText(int n) const;

 private:
  struct Match {
    std::size_t start;
    std::size_t length;
  };

  std::string m_subject;
  std::vector<Match> m_matches;
};

}  // namespace shiliu
