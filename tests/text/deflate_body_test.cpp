#include "text/deflate_body.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace shiliu {
namespace {

std::string Deflate(const std::string& bytes, int windowBits, int level = Z_BEST_COMPRESSION) {
  z_stream stream{};
  deflateInit2(&stream, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

TEST(DeflateBodyTest, ReadsRawAndWrappedStreamsWhole) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><i>";
  for (int i = 0; i < 5000; ++i)
    xml += "<d p=\"1.0,1,25,16777215\">弹幕" + std::to_string(i) + "</d>";
  xml += "</i>";
  ASSERT_GT(xml.size(), 128u * 1024) << "larger than one output buffer";
  EXPECT_EQ(InflateBody(Deflate(xml, -15)), xml);
  EXPECT_EQ(InflateBody(Deflate(xml, 15)), xml);
}

TEST(DeflateBodyTest, RefusesWhatIsNotAWholeDeflateStream) {
  const std::string raw = Deflate(std::string(10000, 'x') + "尾", -15);
  EXPECT_EQ(InflateBody(raw.substr(0, raw.size() - 4)), std::nullopt) << "cut short";
  EXPECT_EQ(InflateBody(R"({"code":-404,"message":"啥都木有"})"), std::nullopt);
  EXPECT_EQ(InflateBody(""), std::nullopt);
}


// Some hundred kilobytes of zeros inflate to the limit: read up to it, refused beyond it
// in either form, so a small hostile body cannot take all memory.
TEST(DeflateBodyTest, InflatesUpToTheLimitAndRefusesMore) {
  std::string zeros(kMaxInflatedBytes, '\0');
  const std::string atLimit = Deflate(zeros, -15, Z_BEST_SPEED);
  EXPECT_LT(atLimit.size(), 1024u * 1024);
  const std::optional<std::string> read = InflateBody(atLimit);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->size(), kMaxInflatedBytes);
  zeros += '\0';
  EXPECT_EQ(InflateBody(Deflate(zeros, -15, Z_BEST_SPEED)), std::nullopt);
  EXPECT_EQ(InflateBody(Deflate(zeros, 15, Z_BEST_SPEED)), std::nullopt);
}

}  // namespace
}  // namespace shiliu
