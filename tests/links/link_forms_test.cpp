#include "links/link_forms.h"

#include <gtest/gtest.h>

#include "links/web_address.h"

namespace shiliu {
namespace {

constexpr char kWorkId[] = "7424432820954598707";
constexpr char kMixId[] = "6942073511762462728";
constexpr char kSecUid[] = "MS4wLjABAAAAHmQ4DqHKN8IdfWWd52sYaGS6zaZaOTghOZ4ysZ0z_YM";

struct FormCase {
  std::string address;
  LinkKind kind;
  std::string id;  // for kUnsupported: what it was recognised as
};

std::string Tail() { return "?region=CN&mid=7424432976273869622&u_code=0&titleType=title"; }

// Every form the reader knows, with the query strings the app and the web site add.
TEST(LinkFormsTest, EveryFormOnEveryDouyinHost) {
  const std::string work = kWorkId, mix = kMixId, user = kSecUid;
  const std::vector<FormCase> cases = {
      {"https://www.douyin.com/video/" + work, LinkKind::kWork, work},
      {"https://www.douyin.com/video/" + work + "?previous_page=app_code_link", LinkKind::kWork,
       work},
      {"https://m.douyin.com/note/" + work + "/?vid=" + mix, LinkKind::kWork, work},
      {"https://www.douyin.com/slides/" + work + "?from_ssr=1", LinkKind::kWork, work},
      {"https://www.iesdouyin.com/share/video/" + work + "/" + Tail() + "&from_ssr=1",
       LinkKind::kWork, work},
      {"https://iesdouyin.com/share/note/" + work + "/" + Tail(), LinkKind::kWork, work},
      {"https://www.iesdouyin.com/share/slides/" + work + "/?from_ssr=1", LinkKind::kWork, work},
      {"https://www.douyin.com/discover?modal_id=" + work, LinkKind::kWork, work},
      {"https://www.douyin.com/jingxuan?modal_id=" + work + "&from_ssr=1", LinkKind::kWork, work},
      {"https://www.douyin.com/search/%E6%B5%B7%E8%BE%B9?aid=1&modal_id=" + work + "&type=general",
       LinkKind::kWork, work},
      // A work opened on a user's page is the work, not the user.
      {"https://www.douyin.com/user/" + user + "?modal_id=" + work + "&vid=" + work,
       LinkKind::kWork, work},
      {"https://www.douyin.com/collection/" + mix + "?previous_page=app_code_link",
       LinkKind::kCollection, mix},
      {"https://www.douyin.com/collection/" + mix + "/7", LinkKind::kCollection, mix},
      {"https://www.douyin.com/mix/detail/" + mix + "?from_ssr=1", LinkKind::kCollection, mix},
      {"https://www.iesdouyin.com/share/mix/detail/" + mix + "/?schema_type=24&object_id=" + mix +
           "&from_ssr=1",
       LinkKind::kCollection, mix},
      {"https://www.douyin.com/user/" + user + "?from_tab_name=main&vid=" + work, LinkKind::kUser,
       user},
      {"https://m.douyin.com/user/" + user, LinkKind::kUser, user},
      {"https://www.iesdouyin.com/share/user/73838190950?u_code=128dfi636&sec_uid=" + user +
           "&timestamp=1571884619&utm_source=copy&share_app_name=douyin",
       LinkKind::kUser, user},
      {"HTTPS://WWW.DOUYIN.COM/video/" + work, LinkKind::kWork, work},
      {"https://www.douyin.com:443/video/" + work + "#comments", LinkKind::kWork, work},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.address);
    const DouyinLink link = ReadLinkForm(c.address);
    EXPECT_EQ(link.kind, c.kind);
    EXPECT_EQ(link.id, c.id);
    EXPECT_FALSE(link.byMarkerCut);
  }
}

TEST(LinkFormsTest, UnsupportedPagesNameWhatTheyAre) {
  const std::string work = kWorkId;
  const std::vector<FormCase> cases = {
      {"https://live.douyin.com/802939216127?anchor_id=1&from_search=true", LinkKind::kUnsupported,
       "抖音直播间"},
      {"https://webcast.amemv.com/douyin/webcast/reflow/7424432820954598707?u_code=0",
       LinkKind::kUnsupported, "抖音直播间"},
      {"https://www.douyin.com/follow/live/802939216127", LinkKind::kUnsupported, "抖音直播间"},
      {"https://www.douyin.com/music/7312345000000000001", LinkKind::kUnsupported, "抖音音乐页"},
      {"https://www.iesdouyin.com/share/music/7312345000000000001/?u_code=0",
       LinkKind::kUnsupported, "抖音音乐页"},
      {"https://www.douyin.com/hashtag/1592817392637953", LinkKind::kUnsupported, "抖音话题页"},
      {"https://www.iesdouyin.com/share/challenge/1592817392637953/?u_code=0",
       LinkKind::kUnsupported, "抖音话题页"},
      {"https://www.douyin.com/search/%E6%B5%B7%E8%BE%B9?type=video", LinkKind::kUnsupported,
       "抖音搜索页"},
      {"https://www.douyin.com/root/search/cat?aid=6383", LinkKind::kUnsupported, "抖音搜索页"},
      {"https://www.bilibili.com/video/BV1GJ411x7h7?from=douyin", LinkKind::kUnsupported,
       "其他网站（www.bilibili.com）的链接"},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.address);
    const DouyinLink link = ReadLinkForm(c.address);
    EXPECT_EQ(link.kind, c.kind);
    EXPECT_EQ(link.what, c.id);
    EXPECT_TRUE(link.id.empty());
  }
  EXPECT_TRUE(ReadLinkForm("https://www.kuaishou.com/short-video/3x").otherSite);
  EXPECT_FALSE(ReadLinkForm("https://live.douyin.com/802939216127").otherSite);
}

// Ids of the wrong length or with other characters, unknown paths, short links, Douyin
// media hosts and addresses without a site name are not understood.
TEST(LinkFormsTest, NearMissesAreUnknown) {
  const std::string work = kWorkId;
  const char* cases[] = {
      "https://v.douyin.com/iRNBho6u/",
      "https://www.douyin.com/",
      "https://www.douyin.com/jingxuan",
      "https://www.douyin.com/discover?modal_id=12345678901234",  // 14 digits
      "https://www.douyin.com/video/123456789012345678901",       // 21 digits
      "https://www.douyin.com/video/74244328209545987x7",
      "https://www.douyin.com/videos/7424432820954598707",
      "https://www.douyin.com/user/MS4w.LjAB",
      "https://www.iesdouyin.com/share/user/73838190950?u_code=128dfi636",
      "https://www.douyin.com/collection/",
      "https://v26-web.douyinvod.com/video/tos/cn/7424432820954598707/",
      "http://127.0.0.1:8080/video/7424432820954598707",
      "http://localhost/douyin/share",
      "ftp://www.douyin.com/video/7424432820954598707",
      "www.douyin.com/video/7424432820954598707",
      "",
  };
  for (const char* address : cases) {
    SCOPED_TRACE(address);
    EXPECT_EQ(ReadLinkForm(address), DouyinLink{});
  }
}

TEST(LinkFormsTest, ShortLinksAreTheShortHostAndTheSiteJustAsked) {
  EXPECT_TRUE(IsShortLink("https://v.douyin.com/iRNBho6u/", "https://example.test/x"));
  EXPECT_TRUE(IsShortLink("http://127.0.0.1:81/douyin/b", "http://127.0.0.1:81/douyin/a"));
  EXPECT_FALSE(IsShortLink("http://127.0.0.1:82/douyin/b", "http://127.0.0.1:81/douyin/a"));
  EXPECT_FALSE(IsShortLink("https://www.douyin.com/", "https://v.douyin.com/iRNBho6u/"));
  EXPECT_FALSE(IsShortLink("not an address", "https://v.douyin.com/iRNBho6u/"));
}

TEST(WebAddressTest, SplitsAndReadsTheQuery) {
  const std::optional<WebAddress> parts =
      SplitWebAddress("HTTPS://User@WWW.Douyin.com:8443/Share/user/1?a=1&sec_uid=X-y_z&b=#top");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->scheme, "https");
  EXPECT_EQ(parts->host, "www.douyin.com");
  EXPECT_EQ(parts->origin, "https://user@www.douyin.com:8443");
  EXPECT_EQ(parts->path, "/Share/user/1");
  EXPECT_EQ(parts->query, "a=1&sec_uid=X-y_z&b=");
  EXPECT_EQ(QueryValue(parts->query, "sec_uid"), "X-y_z");
  EXPECT_EQ(QueryValue(parts->query, "b"), "");
  EXPECT_EQ(QueryValue(parts->query, "uid"), "");
  EXPECT_EQ(QueryValue("modal_id=1&modal_id=2", "modal_id"), "1");
  EXPECT_FALSE(SplitWebAddress("https:///path"));
  EXPECT_FALSE(SplitWebAddress("no scheme"));
  EXPECT_EQ(SplitWebAddress("http://[::1]:8080?q")->host, "::1");

  EXPECT_EQ(AbsoluteAddress("/share/video/1/?a=b", "https://v.douyin.com/abc/"),
            "https://v.douyin.com/share/video/1/?a=b");
  EXPECT_EQ(AbsoluteAddress("https://www.douyin.com/x", "https://v.douyin.com/abc/"),
            "https://www.douyin.com/x");
}

}  // namespace
}  // namespace shiliu
