#include "links/share_link_reader.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "text/first_web_address.h"

namespace shiliu {
namespace {

constexpr char kSecUid[] = "MS4wLjABAAAAHmQ4DqHKN8IdfWWd52sYaGS6zaZaOTghOZ4ysZ0z_YM";

WebResponse Answer(int status, std::string body, std::string headers = {}) {
  WebResponse answer;
  answer.status = status;
  answer.body = std::move(body);
  answer.headers = std::move(headers);
  return answer;
}

// What a share host answers: a 302 naming the target in its Location and in its body,
// with "&" written as "&amp;" in the body as a browser page would.
WebResponse Redirect(const std::string& target) {
  std::string escaped = target;
  for (size_t at = escaped.find('&'); at != std::string::npos; at = escaped.find('&', at + 1))
    escaped.replace(at, 1, "&amp;");
  return Answer(302, "<a href=\"" + escaped + "\">Found</a>.\n\n",
                "Content-Type: text/html\r\nLocation: " + target + "\r\n");
}

// A site that answers each known address and 404s the rest, keeping what was asked.
struct FakeWeb {
  std::map<std::string, WebResponse> answers;
  std::vector<std::string> asked;

  FetchAnswer fetch() {
    return [this](const std::string& address) {
      asked.push_back(address);
      auto it = answers.find(address);
      return it != answers.end() ? it->second : Answer(404, "Not Found");
    };
  }
};

struct ReaderCase {
  const char* what;
  std::string pasted;  // the text as pasted; its first web address is read
  std::map<std::string, WebResponse> answers;
  LinkKind kind;
  std::string id;
  bool byMarkerCut;
};

// Share texts as the app writes them and addresses copied from the web site, each with
// the answers of its short links, read with the single-video window's cuts.
TEST(ShareLinkReaderTest, ShareTextsAndAddressesResolveToTheirKind) {
  const std::string shortLink = "https://v.douyin.com/iRNBho6u/";
  const std::string text = "7.84 复制打开抖音，看看【某某的作品】海边的日落 # 旅行 " + shortLink +
                           " abc:/ Q@x.Fq 01/27 ltR:/";
  const std::string user = kSecUid;
  const std::vector<ReaderCase> cases = {
      {"video share, first cut",
       text,
       {{shortLink, Redirect("https://www.iesdouyin.com/share/video/7424432820954598707/"
                             "?region=CN&mid=7424432976273869622&u_code=0&from_ssr=1")}},
       LinkKind::kWork,
       "7424432820954598707",
       true},
      {"collection share of old, second cut",
       text,
       {{shortLink, Redirect("https://www.iesdouyin.com/share/mix/detail/6969094904483940365/"
                             "?schema_type=24&object_id=6969094904483940365&from_ssr=1")}},
       LinkKind::kCollection,
       "6969094904483940365",
       true},
      {"collection share of today",
       text,
       {{shortLink, Redirect("https://www.douyin.com/collection/6942073511762462728?previous_page="
                             "app_code_link")}},
       LinkKind::kCollection,
       "6942073511762462728",
       false},
      {"image post share",
       text,
       {{shortLink, Redirect("https://www.iesdouyin.com/share/note/7424432820954598707/"
                             "?region=CN&mid=1&u_code=0&did=1&from_ssr=1")}},
       LinkKind::kWork,
       "7424432820954598707",
       false},
      {"blogger share",
       "长按复制此条消息，打开抖音搜索，查看TA的更多作品。 " + shortLink,
       {{shortLink, Redirect("https://www.iesdouyin.com/share/user/73838190950?u_code=128dfi636"
                             "&sec_uid=" +
                             user + "&timestamp=1571884619&utm_source=copy")}},
       LinkKind::kUser,
       user,
       false},
      {"live room share",
       text,
       {{shortLink, Redirect("https://webcast.amemv.com/douyin/webcast/reflow/"
                             "7424432820954598707?u_code=0&share_app_name=douyin")}},
       LinkKind::kUnsupported,
       "",
       false},
      {"short link to a short link",
       text,
       {{shortLink, Redirect("https://v.douyin.com/second/")},
        {"https://v.douyin.com/second/",
         Redirect("https://www.douyin.com/video/7424432820954598707?previous_page=app_code_link")}},
       LinkKind::kWork,
       "7424432820954598707",
       false},
      {"web address of a collection",
       "https://www.douyin.com/collection/6942073511762462728?previous_page=app_code_link",
       {},
       LinkKind::kCollection,
       "6942073511762462728",
       false},
      {"web address of a work on a user page",
       "https://www.douyin.com/user/" + user + "?modal_id=7424432820954598707",
       {},
       LinkKind::kWork,
       "7424432820954598707",
       false},
      {"short link that leads nowhere", text, {}, LinkKind::kUnknown, "", false},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    FakeWeb web{c.answers, {}};
    const std::string link = FirstWebAddress(c.pasted);
    const DouyinLink found = ReadShareLink(link, kVideoWindowCuts, web.fetch());
    EXPECT_EQ(found.kind, c.kind);
    EXPECT_EQ(found.id, c.id);
    EXPECT_EQ(found.byMarkerCut, c.byMarkerCut);
    ASSERT_FALSE(web.asked.empty());
    EXPECT_EQ(web.asked.front(), link);
  }
}

// The cuts read the first answer before any form: a body that names a video in the old
// form wins over a collection in the Location, and the collection window, cutting only
// collections, gets the work from the table instead.
TEST(ShareLinkReaderTest, MarkerCutsComeBeforeTheForms) {
  const std::string link = "https://v.douyin.com/mixed/";
  WebResponse answer = Redirect("https://www.douyin.com/collection/6942073511762462728");
  answer.body = "<a href=\"https://www.iesdouyin.com/share/video/7300000000000000001/?region=CN\">";
  FakeWeb web{{{link, answer}}, {}};
  EXPECT_EQ(ReadShareLink(link, kVideoWindowCuts, web.fetch()),
            LinkTo(LinkKind::kWork, "7300000000000000001", true));
  EXPECT_EQ(ReadShareLink(link, kCollectionWindowCuts, web.fetch()),
            LinkTo(LinkKind::kCollection, "6942073511762462728"));

  // A web address's own page may carry the URL-encoded video path of the third cut.
  const std::string page = "https://www.douyin.com/music/7312345000000000001";
  web.answers[page] = Answer(200, "%22video%2F7399999999999999999%22%2C%22app%22");
  EXPECT_EQ(ReadShareLink(page, kVideoWindowCuts, web.fetch()).id, "7399999999999999999");
  EXPECT_EQ(ReadShareLink(page, kCollectionWindowCuts, web.fetch()).what, "抖音音乐页");
}

// Where the Location names nothing known (a share host in a test, or a relative target),
// the body's address is read; a page's own links are never taken for a target.
TEST(ShareLinkReaderTest, RedirectTargetsComeFromLocationOrBodyOfARedirectOnly) {
  const std::string link = "http://127.0.0.1:8080/douyin/share";
  WebResponse answer = Redirect("https://www.douyin.com/note/7424432820954598707");
  answer.headers = "location: /share/video/redirect-followed/\r\n";
  FakeWeb web{{{link, answer}}, {}};
  EXPECT_EQ(ReadShareLink(link, kVideoWindowCuts, web.fetch()),
            LinkTo(LinkKind::kWork, "7424432820954598707"));
  // The relative Location points back at the share host; the body's work is found
  // before that address would be asked.
  EXPECT_EQ(web.asked, (std::vector<std::string>{link}));

  web.answers[link].status = 200;
  EXPECT_EQ(ReadShareLink(link, kVideoWindowCuts, web.fetch()), DouyinLink{});
}

// A chain of short links is followed for three requests in all; a fourth link in the
// chain is never asked for.
TEST(ShareLinkReaderTest, ShortLinkChainsEndAfterThreeRequests) {
  const std::string target = "https://www.douyin.com/collection/6942073511762462728";
  for (int chain : {1, 2, 3, 4}) {
    SCOPED_TRACE(chain);
    FakeWeb web;
    for (int n = 1; n <= chain; ++n) {
      const std::string here = "https://v.douyin.com/hop" + std::to_string(n) + "/";
      web.answers[here] =
          Redirect(n == chain ? target : "https://v.douyin.com/hop" + std::to_string(n + 1) + "/");
    }
    const DouyinLink found =
        ReadShareLink("https://v.douyin.com/hop1/", kVideoWindowCuts, web.fetch());
    EXPECT_EQ(found.kind, chain <= kMaxShortLinkHops ? LinkKind::kCollection : LinkKind::kUnknown);
    EXPECT_EQ(web.asked.size(), static_cast<size_t>(std::min(chain, kMaxShortLinkHops)));
  }
}

// The stored Douyin cookie goes with every request, so another site's address is named
// without being asked; a short link that leads to another site says so too.
TEST(ShareLinkReaderTest, AnotherSiteIsNeverAsked) {
  FakeWeb web;
  const DouyinLink pasted =
      ReadShareLink("https://www.example.com/share?from=douyin", kVideoWindowCuts, web.fetch());
  EXPECT_EQ(pasted.kind, LinkKind::kUnsupported);
  EXPECT_EQ(pasted.what, "其他网站（www.example.com）的链接");
  EXPECT_TRUE(web.asked.empty());

  web.answers["https://v.douyin.com/away/"] = Redirect("https://www.example.com/landing");
  const DouyinLink target =
      ReadShareLink("https://v.douyin.com/away/", kVideoWindowCuts, web.fetch());
  EXPECT_TRUE(target.otherSite);
  EXPECT_EQ(web.asked, std::vector<std::string>{"https://v.douyin.com/away/"});
}

}  // namespace
}  // namespace shiliu
