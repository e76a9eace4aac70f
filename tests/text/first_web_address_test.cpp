/*
 * Checks that FirstWebAddress takes the first http or https address out of shared text, ending it
 * at a space, tab or line break.
 */
#include "text/first_web_address.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

// An address without a scheme does not count, so the fourth case gives empty text.
TEST(FirstWebAddress, TakesTheFirstAddressOutOfPastedText) {
  struct Case {
    const char* text;
    const char* address;
  } cases[] = {
      {"3.56 复制打开抖音，看看【小满的作品】春天来了 🌸 https://v.douyin.com/iRNBqAbc/ "
       "Q@x.Fq 01/27 ltR:/",
       "https://v.douyin.com/iRNBqAbc/"},
      {"first http://a.example/x\tsecond https://b.example/y", "http://a.example/x"},
      {"【哔哩哔哩】 https://b23.tv/Ab9Xyz?share=1&x=2\r\nnext line", "https://b23.tv/Ab9Xyz?share=1&x=2"},
      {"no address here, only v.douyin.com/abc", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstWebAddress(c.text), c.address) << c.text;
}

}  // namespace
}  // namespace shiliu
