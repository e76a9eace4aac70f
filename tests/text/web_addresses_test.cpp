#include "text/web_addresses.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

using Addresses = std::vector<std::string>;

TEST(AllWebAddresses, ListsEveryAddressOnceInTheOrderTheyStand) {
  const struct {
    const char* text;
    Addresses addresses;
  } cases[] = {
      {"https://v.douyin.com/iRNBqAbc/\r\nhttps://b23.tv/Ab9Xyz\r\n"
       "https://www.bilibili.com/video/BV1Tq4y1W7aB?p=2\r\n",
       {"https://v.douyin.com/iRNBqAbc/", "https://b23.tv/Ab9Xyz",
        "https://www.bilibili.com/video/BV1Tq4y1W7aB?p=2"}},
      // Share texts run together: the words around each address are left out.
      {"3.56 复制打开抖音，看看【小满的作品】春天来了 https://v.douyin.com/iRNBqAbc/ Q@x.Fq "
       "【哔哩哔哩】 https://b23.tv/Ab9Xyz\tand http://a.example/x",
       {"https://v.douyin.com/iRNBqAbc/", "https://b23.tv/Ab9Xyz", "http://a.example/x"}},
      // The same link pasted twice is parsed once; a different query is another link.
      {"https://b23.tv/Ab9Xyz https://v.douyin.com/x/ https://b23.tv/Ab9Xyz "
       "https://b23.tv/Ab9Xyz?p=2",
       {"https://b23.tv/Ab9Xyz", "https://v.douyin.com/x/", "https://b23.tv/Ab9Xyz?p=2"}},
      // Only white space parts addresses; a comma does not.
      {"https://a.example/1，https://a.example/2", {"https://a.example/1，https://a.example/2"}},
      {"no address here, only v.douyin.com/abc", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(AllWebAddresses(c.text), c.addresses) << c.text;
}

}  // namespace
}  // namespace shiliu
