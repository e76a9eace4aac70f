/*
 * Tests the extraction service helpers. ServiceRequestAddress builds a request address from a
 * base, a route and the shared link. ReadServiceAnswer turns the service's body into a
 * ServiceAnswer holding an ok flag, a VideoRecord and the answer text. Acceptance rests on the
 * answer's code member, and the cover is read only on the Bilibili service route.
 */
#include "video/service_extraction.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

TEST(ServiceExtractionTest, RequestAddressCarriesTheLinkUnencoded) {
  // The address is the base, then bzspjx?url=, then the link verbatim with its ? and & unescaped,
  // then a closing slash.
  EXPECT_EQ(ServiceRequestAddress("https://jx.example.cn/api/", kBilibiliServiceRoute,
                                  "https://b23.tv/AbC12de?share_source=copy&share_medium=ios"),
            "https://jx.example.cn/api/bzspjx?url=https://b23.tv/AbC12de?share_source=copy&"
            "share_medium=ios/");
}

// Each case is a body with whether it is accepted and the title, video and cover it yields.
struct AnswerCase {
  const char* what;
  std::string body;
  bool ok;
  std::string title;
  std::string video;
  std::string cover;
};

TEST(ServiceExtractionTest, ReadsTheAnswerByItsCode) {
  // The raw strings join into one JSON object with code 200 and a video address carrying its own
  // query.
  const std::string full =
      R"j({"code":200,"msg":"解析成功","title":"【4K】春之章·樱花树下 (上)","url":)j"
      R"j("https://upos.example.cn/v/1.mp4?e=ig8&deadline=1",)j"
      R"j("videocoverurl":"https://i0.example.cn/c.jpg"})j";
  // An object is accepted with code missing, 0 or 200, and refused with code 1 as a number or as
  // text. An empty body, an HTML page or a JSON array is refused.
  const AnswerCase cases[] = {
      {"code 200", full, true, "【4K】春之章·樱花树下 (上)",
       "https://upos.example.cn/v/1.mp4?e=ig8&deadline=1", "https://i0.example.cn/c.jpg"},
      {"no code", R"({"title":"无码","url":"https://v/2.mp4"})", true, "无码", "https://v/2.mp4",
       ""},
      {"code 0 without members", R"({"code":0})", true, "", "", ""},
      {"code 1 as number", R"({"code":1,"msg":"解析失败，请稍后再试"})", false, "", "", ""},
      {"code 1 as text", R"({"code":"1","msg":"链接无效"})", false, "", "", ""},
      {"empty answer", "", false, "", "", ""},
      {"error page", "<html><body><h1>502 Bad Gateway</h1></body></html>", false, "", "", ""},
      {"array", R"([{"code":200}])", false, "", "", ""},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    ServiceAnswer answer = ReadServiceAnswer(c.body, kBilibiliServiceRoute);
    EXPECT_EQ(answer.ok, c.ok);
    EXPECT_EQ(answer.record.title, c.title);
    EXPECT_EQ(answer.record.videoUrl, c.video);
    EXPECT_EQ(answer.record.coverUrl, c.cover);
    // None of these answers fills the music address.
    EXPECT_TRUE(answer.record.musicUrl.empty());
    // A refused answer is shown to the user as it came.
    if (!c.ok) {
      EXPECT_EQ(answer.answerText, c.body);
    }
  }
}

// The same accepted body yields its videocoverurl only when read on kBilibiliServiceRoute; any
// other route string leaves the cover empty.
TEST(ServiceExtractionTest, CoverIsTakenOnTheBilibiliRouteOnly) {
  const std::string body =
      R"({"code":200,"url":"https://v/1.mp4","videocoverurl":"https://c.jpg"})";
  EXPECT_EQ(ReadServiceAnswer(body, kBilibiliServiceRoute).record.coverUrl, "https://c.jpg");
  EXPECT_EQ(ReadServiceAnswer(body, "other").record.coverUrl, "");
}

}  // namespace
}  // namespace shiliu
