#include "app/quote_picker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace shiliu {
namespace {

std::string ReadQuoteList() {
  std::ifstream in(SHILIU_TEST_DATA_DIR "/../src/resources/quotes.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(QuoteListTest, HoldsTheGivenLinesInPlaceAndNoRepeats) {
  const std::string text = ReadQuoteList();
  ASSERT_FALSE(text.empty());
  // Every line is kept: no blank lines in between that SplitQuoteLines would drop.
  EXPECT_EQ(text.find("\n\n"), std::string::npos);
  const std::vector<std::string> lines = SplitQuoteLines(text);
  ASSERT_EQ(lines.size(), 117u);
  EXPECT_EQ(lines[0], "生活没有目标，就像航行没有罗盘一样");
  EXPECT_EQ(lines[1], "智者一切求助自己，愚者一切求助别人");
  EXPECT_EQ(lines[2], "想要逃避总有借口，想要成功总有方法");
  // Also the quote label's text before the first rotation.
  EXPECT_EQ(lines[116], "学习不是因为缺少时间，而是缺少努力");
  std::set<std::string> seen;
  for (const std::string& line : lines) {
    EXPECT_TRUE(seen.insert(line).second) << "repeated: " << line;
    EXPECT_NE(line.find("，"), std::string::npos) << line;
    EXPECT_EQ(line.find_first_of(" \t\r"), std::string::npos) << line;
  }
}

TEST(QuoteListTest, SplitsAtEitherLineEndAndSkipsEmptyLines) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\r\n\n", {}},
      {"一，二", {"一，二"}},
      {"一，二\r\n三，四\r\n", {"一，二", "三，四"}},
      {"一，二\n三，四", {"一，二", "三，四"}},
      {"一，二\r\n\r\n三，四\n", {"一，二", "三，四"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitQuoteLines(c.text), c.lines) << c.text;
}

TEST(PickQuoteTest, ReturnsEveryLineOfTheListAndNothingElse) {
  const std::string text = ReadQuoteList();
  const std::vector<std::string> lines = SplitQuoteLines(text);
  ASSERT_FALSE(lines.empty());
  std::map<std::string, int> picked;
  for (const std::string& line : lines) picked[line] = 0;
  // 117 lines, 20000 picks: a line that is never picked by a uniform choice has a chance
  // of about 1e-72, so a miss means the first or last line is out of reach.
  for (int i = 0; i < 20000; ++i) {
    auto it = picked.find(PickQuote(text));
    ASSERT_NE(it, picked.end());
    ++it->second;
  }
  for (const auto& [line, count] : picked) EXPECT_GT(count, 0) << line;
}

TEST(PickQuoteTest, EmptyTextGivesEmptyQuote) {
  EXPECT_EQ(PickQuote(""), "");
  EXPECT_EQ(PickQuote("\r\n"), "");
  EXPECT_EQ(PickQuote("只此一句，别无其他\r\n"), "只此一句，别无其他");
}

}  // namespace
}  // namespace shiliu
