/*
 * Builds list answers as JSON text and checks how ReadListPage turns them into a ListPage: rows
 * with titles and addresses, a refusal kind, a has-more flag, a cursor string and a list name. The
 * result depends on the list kind, the request address and whether the page belongs to another
 * user. Row titles mark image posts, folders and collections. Folder and collection rows carry the
 * address that opens them. A further test covers the list names, download folders, list ids taken
 * from request addresses, and the check for another user's page.
 */
#include "blogger/list_page.h"

#include <gtest/gtest.h>

#include "app/paths.h"
#include "blogger/list_names.h"

namespace shiliu {
namespace {

// Base of the request addresses handed to ReadListPage. Collection rows are read against this
// address.
constexpr char kSite[] = "https://www.douyin.com";

// One work as the list answers give it; an image post carries pictures and its music as
// play address, as real ones do.
std::string Work(const std::string& id, bool imagePost = false) {
  std::string work = R"({"aweme_id":"73)" + id + R"(00000000000001","desc":"作品)" + id + "\",";
  if (imagePost)
    work += R"("aweme_type":68,"images":[{"url_list":["https://p3.example.test/img/)" + id +
            R"(-1.webp"]},{"url_list":["https://p3.example.test/img/)" + id + R"(-2.webp"]}],)";
  work += R"("video":{"play_addr":{"uri":"v0200","url_list":["https://v.example.test/)" + id +
          (imagePost ? ".mp3" : "?line=0") + R"("]},"origin_cover":{"url_list":["https://p3.example.test/c/)" +
          id + R"(.jpeg"]},"height":1920,"width":1080},"music":{"play_url":{"uri":"https://m.example.test/)" +
          id + R"(.mp3"}},"mix_info":{"mix_id":"7300000000000000001","mix_name":"旅行日记"}})";
  return work;
}

// The paging fields are spliced in as raw text. Each case can therefore choose the cursor field's
// name and whether has_more is a number or a boolean.
std::string Answer(const std::string& key, const std::string& items, const std::string& paging) {
  return R"({"status_code":0,"status_msg":"",)" + paging + R"(,")" + key + R"(":[)" + items +
         R"(],"extra":{"now":1736300000000,"fatal_item_ids":[]},"log_pb":{"impr_id":"2025"}})";
}

TEST(ListPageTest, AnswersOfEachListReadIntoRowsOrOneClearLine) {
  const std::string works = Work("11") + "," + Work("12", true);
  const std::string folders =
      R"({"collects_id":7400000000000000123,"collects_id_str":"7400000000000000123",)"
      R"("collects_name":"旅行","total_number":12,"collects_cover":{"url_list":["https://p3.example.test/f1.jpeg"]},)"
      R"("user_info":{"uid":"1","nickname":"石榴"}},{"collects_id":5,"collects_name":"空的","total_number":0})";
  const std::string mixes =
      R"({"mix_id":"7300000000000000001","mix_name":"旅行日记","cover_url":{"url_list":["https://p3.example.test/m1.jpeg"]},)"
      R"("statis":{"play_vv":10,"current_episode":3,"updated_to_episode":12},)"
      R"("share_info":{"share_url":"https://www.iesdouyin.com/share/mix/detail/7300000000000000001/"}})";
  // The others field says whether the request came from another user's page. The remaining fields
  // are what ReadListPage must give. Per the table, has_more is read from 1, true, 0 or false, and
  // the cursor is read from either max_cursor or cursor as a string.
  const struct {
    const char* what;
    ListKind kind;
    std::string body;
    bool others;
    ListRefusal refusal;
    std::vector<std::string> titles;
    bool hasMore;
    std::string cursor;
  } cases[] = {
      {"likes, max_cursor, has_more 1", ListKind::kLikes,
       Answer("aweme_list", works, R"("min_cursor":0,"max_cursor":1705208149000,"has_more":1)"),
       false, ListRefusal::kNone, {"作品11", "【图文】作品12"}, true, "1705208149000"},
      {"saved works, cursor, has_more true", ListKind::kSaved,
       Answer("aweme_list", works, R"("cursor":1736300000123,"has_more":true)"), false,
       ListRefusal::kNone, {"作品11", "【图文】作品12"}, true, "1736300000123"},
      {"folder works, has_more false", ListKind::kFolder,
       Answer("aweme_list", Work("13"), R"("cursor":20,"has_more":false)"), false,
       ListRefusal::kNone, {"作品13"}, false, "20"},
      {"collection works, has_more 0", ListKind::kCollection,
       Answer("aweme_list", Work("14"), R"("cursor":12,"has_more":0)"), false, ListRefusal::kNone,
       {"作品14"}, false, "12"},
      {"saved folders", ListKind::kFolders,
       Answer("collects_list", folders, R"("cursor":2,"has_more":0,"total_number":2)"), false,
       ListRefusal::kNone, {"【收藏夹】旅行（12个作品）", "【收藏夹】空的（0个作品）"}, false, "2"},
      {"a user's collections", ListKind::kCollections,
       Answer("mix_infos", mixes, R"("cursor":1,"has_more":1)"), true, ListRefusal::kNone,
       {"【合集】旅行日记（12个作品）"}, true, "1"},
      {"empty body", ListKind::kLikes, "", false, ListRefusal::kNotLoggedIn, {}, false, ""},
      {"blank body", ListKind::kSaved, " \r\n", false, ListRefusal::kNotLoggedIn, {}, false, ""},
      {"status_code 8", ListKind::kFolders, R"({"status_code":8,"status_msg":"用户未登录"})", false,
       ListRefusal::kNotLoggedIn, {}, false, ""},
      {"status 0 without the list", ListKind::kLikes, R"({"status_code":0,"has_more":0})", false,
       ListRefusal::kNotLoggedIn, {}, false, ""},
      {"another user's likes kept private", ListKind::kLikes,
       Answer("aweme_list", "", R"("max_cursor":0,"has_more":0)"), true, ListRefusal::kNotPublic,
       {}, false, "0"},
      {"another user's list refused by code", ListKind::kLikes,
       R"({"status_code":2053,"status_msg":"","aweme_list":null})", true,
       ListRefusal::kNotPublic, {}, false, ""},
      {"another user without collections", ListKind::kCollections,
       Answer("mix_infos", "", R"("cursor":0,"has_more":0)"), true, ListRefusal::kNone, {},
       false, "0"},
      {"one's own empty likes", ListKind::kLikes,
       Answer("aweme_list", "", R"("max_cursor":0,"has_more":0)"), false, ListRefusal::kNone, {},
       false, "0"},
      {"no JSON", ListKind::kLikes, "<html>验证码中间页</html>", false, ListRefusal::kNone, {},
       false, ""},
  };
  // Per the table, an empty, blank or status-8 body, or status 0 without the list array, is read
  // as not logged in. An empty likes list is not public only on another user's page. Another
  // user's empty collections, one's own empty likes and a non-JSON page are not refused.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The request address carries a query, as real list requests do. Only the collections case and
    // the folder test below read anything from the address.
    const ListPage page =
        ReadListPage(c.kind, c.body, std::string(kSite) + "/aweme/v1/web/x/?a=1", c.others);
    EXPECT_EQ(page.refusal, c.refusal);
    std::vector<std::string> titles;
    for (const WorksRow& row : page.rows) titles.push_back(row.title);
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(page.hasMore, c.hasMore);
    EXPECT_EQ(page.cursor, c.cursor);
  }
}

TEST(ListPageTest, RowsOfListsOfListsOpenTheirFolderOrCollection) {
  // The folder id has more digits than a double holds exactly, and the answer gives it both as a
  // number and as a string.
  const ListPage folders = ReadListPage(
      ListKind::kFolders,
      Answer("collects_list",
             R"({"collects_id":7400000000000000123,"collects_id_str":"7400000000000000123","collects_name":"旅行","total_number":3})",
             R"("cursor":0,"has_more":0)"),
      "http://127.0.0.1:8080/aweme/v1/web/collects/list/?cursor=0", false);
  ASSERT_EQ(folders.rows.size(), 1u);
  // The id's digits as the site wrote them, not as a double would round them.
  EXPECT_EQ(folders.rows[0].videoUrl, FolderPageAddress("http://127.0.0.1:8080", "7400000000000000123"));
  // A folder row is a list row, so opening it leads to another list rather than to a video.
  EXPECT_TRUE(IsListRowTitle(folders.rows[0].title));

  const ListPage mixes = ReadListPage(
      ListKind::kCollections,
      Answer("mix_infos",
             R"({"mix_id":"7300000000000000001","mix_name":"旅行日记","statis":{"updated_to_episode":12},"cover_url":{"url_list":["https://p3.example.test/m.jpeg"]}})",
             R"("cursor":0,"has_more":0)"),
      kSite, false);
  ASSERT_EQ(mixes.rows.size(), 1u);
  // The answer carries no share_info, so the row's address is built from mix_id with
  // schema_type=24 appended.
  EXPECT_EQ(mixes.rows[0].videoUrl, "https://www.iesdouyin.com/share/mix/detail/7300000000000000001/?schema_type=24");
  EXPECT_EQ(mixes.rows[0].coverUrl, "https://p3.example.test/m.jpeg");

  // A collection's works name it; image posts keep their pictures.
  const ListPage episodes = ReadListPage(
      ListKind::kCollection, Answer("aweme_list", Work("21", true), R"("cursor":1,"has_more":0)"),
      kSite, false);
  // The list name comes from the mix_name carried in the work itself.
  EXPECT_EQ(episodes.listName, "旅行日记");
  ASSERT_EQ(episodes.rows.size(), 1u);
  EXPECT_EQ(episodes.rows[0].imageUrls.size(), 2u);
  // An episode is a work, not a list row, even inside a collection.
  EXPECT_FALSE(IsListRowTitle(episodes.rows[0].title));
}

TEST(ListNamesTest, NamesFoldersIdsAndWhosePage) {
  // Likes get a fixed name. Folders and collections get their own name after a kind prefix.
  EXPECT_EQ(ListName(ListKind::kLikes, ""), "喜欢");
  EXPECT_EQ(ListName(ListKind::kFolder, "旅行"), "收藏夹：旅行");
  EXPECT_EQ(ListName(ListKind::kCollection, "旅行日记"), "合集：旅行日记");
  const std::string root = DownloadRoot();
  // The nickname is cleaned ("石榴 ✨" becomes "石榴") and joined to the list name by "_". A nickname
  // that cleans to nothing, such as "/", falls back to a fixed name.
  EXPECT_EQ(ListFolder(ListKind::kLikes, "石榴 ✨", ""), root + "石榴_喜欢/");
  EXPECT_EQ(ListFolder(ListKind::kSaved, "/", ""), root + "我_收藏/");
  // Folders and collections are named by their own cleaned name alone. Slashes and dots are
  // removed, so "旅行/../日记" becomes "旅行日记".
  EXPECT_EQ(ListFolder(ListKind::kFolder, "石榴", "旅行/../日记"), root + "旅行日记/");
  EXPECT_EQ(ListFolder(ListKind::kCollection, "石榴", "山海"), root + "山海/");
  // The works of a blogger go into a folder named by the nickname alone.
  EXPECT_EQ(ListFolder(ListKind::kWorks, "博主", ""), root + "博主/");
  // A long nickname is cut so that the ending still fits the name.
  const std::string folder = ListFolder(ListKind::kLikes, std::string(300, 'a'), "");
  // The folder name is held to 255 bytes before the slash. In UTF-8, "_喜欢" takes 7 bytes, which
  // leaves 248 of the 300 letters.
  EXPECT_EQ(folder.size(), root.size() + 255 + 1);
  EXPECT_TRUE(folder.ends_with("_喜欢/"));

  // The id is the collects_id or mix_id query value, depending on the kind. A likes address has
  // neither, so it gives "".
  EXPECT_EQ(ListIdIn(ListKind::kFolder,
                     "https://www.douyin.com/aweme/v1/web/collects/video/list/?aid=6383&collects_id=74001&cursor=0"),
            "74001");
  EXPECT_EQ(ListIdIn(ListKind::kCollection, "https://www.douyin.com/aweme/v1/web/mix/aweme/?mix_id=73001"),
            "73001");
  EXPECT_EQ(ListIdIn(ListKind::kLikes, "https://www.douyin.com/aweme/v1/web/aweme/favorite/?sec_user_id=x"),
            "");

  // A /user/ path with "self" is one's own page, and any other user id is someone else's. The home
  // page and an empty address are neither.
  EXPECT_FALSE(IsOthersPage("https://www.douyin.com/user/self?showTab=like"));
  EXPECT_TRUE(IsOthersPage("https://www.douyin.com/user/MS4wLjABAAAA?showTab=like"));
  EXPECT_FALSE(IsOthersPage("https://www.douyin.com/"));
  EXPECT_FALSE(IsOthersPage(""));
}

}  // namespace
}  // namespace shiliu
