/*
 * Tests RegexObject through its cycle of RunPattern, then MatchCount and MatchText, where each
 * RunPattern call replaces the matches of the one before. The link cases pin down what the windows
 * take out of pasted text. The EcmaScript cases show that characters, not bytes, are matched, and
 * what the case, multi-line and global flags do. The failure cases show that a bad pattern,
 * runaway backtracking or broken UTF-8 leaves no stale matches and never hangs. The last test puts
 * a time bound on 10 MiB subjects.
 */
#include "text/regex_object.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace shiliu {
namespace {

// The pattern the windows use to take the first web address out of pasted text.
const std::string kLinkPattern = "[a-zA-z]+://[^\\s]*";

// Runs the link pattern case-insensitive and single-line, with global matching and marker
// expansion on, and returns every match in subject order.
std::vector<std::string> FindLinks(const std::string& subject) {
  RegexObject regex;
  EXPECT_TRUE(regex.RunPattern(kLinkPattern, subject, false, false, true, true));
  std::vector<std::string> links;
  // Matches are numbered from 1, so the loop runs from 1 to MatchCount inclusive. Index 0 only
  // ever yields an empty string.
  for (int i = 1; i <= regex.MatchCount(); ++i) links.push_back(regex.MatchText(i));
  return links;
}

// "\s" counts only ASCII white space, so an address runs on through Chinese text and full-width
// spaces until a tab, line break or plain space ends it. The case-insensitive flag lets "HTTPS"
// match.
TEST(RegexObject, LinkPatternFindsAddressesInPastedText) {
  using Links = std::vector<std::string>;
  struct Case {
    std::string subject;
    Links expected;
  } cases[] = {
      {"7.43 复制打开抖音 https://v.douyin.com/iRNBho6/ 看看作品",
       {"https://v.douyin.com/iRNBho6/"}},
      {"https://v.douyin.com/abc/打开抖音", {"https://v.douyin.com/abc/打开抖音"}},
      {"a http://x/1\tb\nHTTPS://y/2\rc", {"http://x/1", "HTTPS://y/2"}},
      {"见 https://b23.tv/xyz　全角空格不算", {"https://b23.tv/xyz　全角空格不算"}},
      {"my_app://open", {"my_app://open"}},  // "_" lies between "Z" and "a"
      {"中文https://a.b", {"https://a.b"}},  // letters only, not ideographs
      {"没有网址 just text", {}},
      {"", {}},
  };
  // The subject is streamed into the failure message, so a failing case names itself.
  for (const auto& c : cases) EXPECT_EQ(FindLinks(c.subject), c.expected) << c.subject;
}

// With the sixth argument true, "#引号" in the pattern stands for a double quote, so the pattern
// matches id="42". With it false, the marker is plain text and matches only itself in the subject.
TEST(RegexObject, QuoteMarkerExpandsOnlyWhenAsked) {
  RegexObject regex;
  ASSERT_TRUE(regex.RunPattern("id=#引号(\\d+)#引号", "<a id=\"42\">", false, true, true, true));
  ASSERT_EQ(regex.MatchCount(), 1);
  EXPECT_EQ(regex.MatchText(1), "id=\"42\"");

  ASSERT_TRUE(regex.RunPattern("#引号", "<a id=\"42\"> #引号", false, true, true, false));
  ASSERT_EQ(regex.MatchCount(), 1);
  EXPECT_EQ(regex.MatchText(1), "#引号");
}

// Counts matches of `pattern` with the given flags (case-insensitive unless stated).
int Count(const std::string& pattern, const std::string& subject, bool caseSensitive = false,
          bool multiLine = true) {
  // Global matching keeps its default here, so the result is the number of all matches, or 0 after
  // a failed run.
  RegexObject regex;
  EXPECT_TRUE(regex.RunPattern(pattern, subject, caseSensitive, multiLine)) << pattern;
  return regex.MatchCount();
}

// Each case is one pattern and subject with explicit flags. Counting matches pins down the meaning
// of ".", "\s", "\d", "\w", anchors, ranges and back-references over UTF-8 characters.
TEST(RegexObject, EcmaScriptMeaningsOverCharacters) {
  struct Case {
    std::string pattern, subject;
    bool caseSensitive, multiLine;
    int count;
  } cases[] = {
      {"^.$", "中", false, true, 1},  // one character, not three bytes
      {"^.{2}$", "中文", false, true, 1},
      {"a.c", "a\rc a\nc", false, true, 1},  // "." stops only at a line feed
      {"\\s", " \t\n\r\f\v", false, true, 6},
      {"\\s", "a　b\u00a0c", false, true, 0},  // full-width and no-break space are not
      {"\\d|\\w", "１ａ", false, true, 0},     // full-width digits and letters are not
      {"\\u4e2D", "中", false, true, 1},
      {"^[a-zA-z]+$", "[\\]^_`", false, true, 1},  // range by code point
      {"abc", "ABC abc", true, true, 1},
      {"abc", "ABC abc", false, true, 2},
      {"^b", "a\nb", false, true, 1},
      {"^b", "a\nb", false, false, 0},
      {"a$", "a\n", false, false, 0},  // "$" is the very end without multi-line
      {"a$", "a\nb", false, true, 1},
      {"[^]", "ab", false, true, 2},      // ECMAScript: any character
      {"(a)|\\1b", "b", false, true, 1},  // an unset group matches empty
  };
  // The failure message shows both pattern and subject, because several cases share a pattern.
  for (const auto& c : cases) {
    EXPECT_EQ(Count(c.pattern, c.subject, c.caseSensitive, c.multiLine), c.count)
        << c.pattern << " over " << c.subject;
  }
}

// After an empty match the search moves on by one whole character, not one byte. Over "b中aa" that
// gives an empty match before "b", one before "中" (not three inside its bytes), then "aa", then an
// empty one at the end: 4 matches.
TEST(RegexObject, EmptyMatchesStepOneCharacter) {
  RegexObject regex;
  ASSERT_TRUE(regex.RunPattern("a*", "b中aa"));
  ASSERT_EQ(regex.MatchCount(), 4);  // before b, before 中, "aa", at the end
  EXPECT_EQ(regex.MatchText(3), "aa");
  EXPECT_EQ(regex.MatchText(4), "");

  // The fifth argument false turns global matching off, so only the first match, the empty one
  // before "b", is kept.
  ASSERT_TRUE(regex.RunPattern("a*", "b中aa", false, true, false));
  EXPECT_EQ(regex.MatchCount(), 1);  // without global only the first
}

TEST(RegexObject, FailedRunLeavesNoMatches) {
  RegexObject regex;
  ASSERT_TRUE(regex.RunPattern("\\d", "1 2"));
  ASSERT_EQ(regex.MatchCount(), 2);
  // Index 0, a negative index and an index past MatchCount all give an empty string.
  for (int n : {0, -1, 3}) EXPECT_EQ(regex.MatchText(n), "") << n;

  // Each pattern fails to compile: an open group, a reversed count, a reversed range, a trailing
  // backslash, and a byte that is not valid UTF-8.
  const std::string badPatterns[] = {"(", "a{2,1}", "[b-a]", "\\", "\xFF"};
  for (const auto& pattern : badPatterns) {
    // Each failed run must clear the matches left by the earlier successful run, so count and text
    // are checked after every pattern.
    EXPECT_FALSE(regex.RunPattern(pattern, "abc")) << pattern;
    EXPECT_EQ(regex.MatchCount(), 0);
    EXPECT_EQ(regex.MatchText(1), "");
  }

  // Catastrophic backtracking hits the match limit: a failed run, not a hang.
  const auto start = std::chrono::steady_clock::now();
  // The nested quantifier over 40 "a"s followed by "!" has exponentially many ways to fail. The
  // run must give up with false inside 2 seconds and leave no matches.
  EXPECT_FALSE(regex.RunPattern("(a+)+$", std::string(40, 'a') + "!"));
  EXPECT_EQ(regex.MatchCount(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(RegexObject, InvalidUtf8SubjectIsMatchedAroundBrokenBytes) {
  RegexObject regex;
  ASSERT_TRUE(regex.RunPattern(kLinkPattern, "x http://a\xFF/b c", false, false, true, true));
  ASSERT_EQ(regex.MatchCount(), 1);
  EXPECT_EQ(regex.MatchText(1), "http://a");

  // The cut-short sequence and the stray byte are not characters for ".", so only "中" matches,
  // once.
  ASSERT_TRUE(regex.RunPattern(".", "\xE4\xB8\xFF中"));
  ASSERT_EQ(regex.MatchCount(), 1);
  EXPECT_EQ(regex.MatchText(1), "中");
}

// Every letter in these subjects could start the scheme run "[a-zA-z]+". The 500 ms bound on 10
// MiB therefore rules out rescanning the run of letters from each start position.
TEST(RegexObject, TenMegabytesWithoutWhiteSpaceStaysFast) {
  const std::size_t size = 10 * 1024 * 1024;
  std::string chinese;
  while (chinese.size() < size) chinese += "中文";
  std::string letters(size, 'a');
  // The digit before "://" is not in the scheme class, so no run of letters reaches "://" and the
  // expected count is 0.
  std::string lettersThenBrokenScheme = letters + "1://x";
  struct Case {
    const char* name;
    std::string subject;
    int count;
  } cases[] = {
      {"one long address", "http://" + std::string(size, 'x'), 1},
      {"letters only", letters, 0},
      {"letters before a scheme they cannot start", lettersThenBrokenScheme, 0},
      {"ideographs only", chinese, 0},
  };
  for (const auto& c : cases) {
    RegexObject regex;
    const auto start = std::chrono::steady_clock::now();
    // A fresh RegexObject per case keeps each timing free of the earlier subjects. The one long
    // address yields a single match of 10 MiB plus 7 bytes.
    EXPECT_TRUE(regex.RunPattern(kLinkPattern, c.subject, false, false, true, true)) << c.name;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(regex.MatchCount(), c.count) << c.name;
    EXPECT_LT(elapsed, std::chrono::milliseconds(500)) << c.name;
  }
}

}  // namespace
}  // namespace shiliu
