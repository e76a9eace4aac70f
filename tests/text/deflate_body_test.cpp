#include "text/deflate_body.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "support/deflate_bytes.h"

namespace shiliu {
namespace {

TEST(DeflateBodyTest, ReadsRawAndWrappedStreamsWhole) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><i>";
  for (int i = 0; i < 5000; ++i)
    xml += "<d p=\"1.0,1,25,16777215\">弹幕" + std::to_string(i) + "</d>";
  xml += "</i>";
  ASSERT_GT(xml.size(), 128u * 1024) << "larger than one output buffer";
  EXPECT_EQ(InflateBody(test::DeflateBytes(xml, -15)), xml);
  EXPECT_EQ(InflateBody(test::DeflateBytes(xml, 15)), xml);
}

TEST(DeflateBodyTest, RefusesWhatIsNotAWholeDeflateStream) {
  const std::string raw = test::DeflateBytes(std::string(10000, 'x') + "尾", -15);
  EXPECT_EQ(InflateBody(raw.substr(0, raw.size() - 4)), std::nullopt) << "cut short";
  EXPECT_EQ(InflateBody(R"({"code":-404,"message":"啥都木有"})"), std::nullopt);
  EXPECT_EQ(InflateBody(""), std::nullopt);
}

// Some hundred kilobytes of zeros inflate to the limit: read up to it, refused beyond it
// in either form, so a small hostile body cannot take all memory.
TEST(DeflateBodyTest, InflatesUpToTheLimitAndRefusesMore) {
  std::string zeros(kMaxInflatedBytes, '\0');
  const std::string atLimit = test::DeflateBytes(zeros, -15, Z_BEST_SPEED);
  EXPECT_LT(atLimit.size(), 1024u * 1024);
  const std::optional<std::string> read = InflateBody(atLimit);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->size(), kMaxInflatedBytes);
  zeros += '\0';
  EXPECT_EQ(InflateBody(test::DeflateBytes(zeros, -15, Z_BEST_SPEED)), std::nullopt);
  EXPECT_EQ(InflateBody(test::DeflateBytes(zeros, 15, Z_BEST_SPEED)), std::nullopt);
}

}  // namespace
}  // namespace shiliu
