#include "bilibili/bili_answer.h"

#include <gtest/gtest.h>

#include <string>

#include "bilibili/bili_space_page.h"

namespace shiliu {
namespace {

// An answer whose data holds `depth` arrays inside each other.
std::string Nested(int depth) {
  return R"({"code":0,"data":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

TEST(BiliAnswer, AnswersNestedBeyondAnySiteAnswerAreNoAnswer) {
  const struct {
    const char* name;
    std::string body;
    bool parsed;
  } cases[] = {
      {"deep but within the bound", Nested(255), true},
      {"one level too deep", Nested(256), false},
      {"brackets inside texts do not count",
       R"({"code":0,"message":")" + std::string(5000, '[') + R"(\"{"})", true},
      {"not JSON at all", "<html>", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(!ParseBiliAnswer(c.body).is_discarded(), c.parsed) << c.name;
  }
  // A list reader handed a million levels reads a bad answer instead of running out of stack.
  const std::string deep = R"({"code":0,"data":{"list":{"vlist":)" + std::string(1000000, '[') +
                           std::string(1000000, ']') + "}}}";
  EXPECT_FALSE(ReadSpacePage(deep).ok());
}

}  // namespace
}  // namespace shiliu
