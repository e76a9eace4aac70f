/*
 * Serves a fake blogger site from a local cpp-httplib server. Two HTML pages with scripts in them
 * ask JSON routes for profiles, works, likes, folders and collections. Media routes answer with
 * generated PNG covers, filler bytes or a clip made by ffmpeg. The constructor makes the clip
 * once, registers every route and only then starts the server. The JSON builders are const members
 * that both the routes and the tests call, so a test can compare what it captured with worksPage
 * or likesPage output. In works and likes answers, max_cursor is the page's own number, and a
 * request's max_cursor plus one selects the page it gets.
 */
#include "blogger_site.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace shiliu::test {
namespace {

// The blogger page. NAME is replaced by the blogger's name.
constexpr char kBloggerPage[] = R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>博主主页</title>
<style>
body { margin: 0; font: 14px sans-serif; background: #fafafa; }
#profile { padding: 12px; background: #fde8e8; font-size: 18px; }
.work { height: 28px; line-height: 28px; padding: 0 12px; border-bottom: 1px solid #e4e4e4; }
</style></head>
<body>
<div id="profile">正在加载博主资料</div>
<div>fetch: <span id="fetched">-</span> · <a id="other" href="/user/second" target="_blank">另一位博主</a></div>
<div id="works"></div>
<script>
var who = 'NAME', cursor = 0, loading = false;
window.wheels = 0;
addEventListener('wheel', function () { window.wheels++; }, {passive: true});
function get(url, done) {
  var x = new XMLHttpRequest();
  x.open('GET', url);
  x.onload = function () { done(JSON.parse(x.responseText)); };
  x.send();
}
get('/aweme/v1/web/user/profile/other/?sec_user_id=' + who, function (d) {
  document.getElementById('profile').textContent = d.user.nickname + ' · 作品 ' + d.user.aweme_count;
});
function more() {
  if (loading || cursor < 0) return;
  loading = true;
  get('/aweme/v1/web/aweme/post/?sec_user_id=' + who + '&max_cursor=' + cursor, function (d) {
    var box = document.getElementById('works');
    d.aweme_list.forEach(function (w) {
      var row = document.createElement('div');
      row.className = 'work';
      row.textContent = w.desc;
      box.appendChild(row);
    });
    cursor = d.has_more ? d.max_cursor : -1;
    loading = false;
  });
}
more();
fetch('/aweme/v1/web/aweme/post/?sec_user_id=' + who + '&max_cursor=0&via=fetch')
  .then(function (r) { return r.json(); })
  .then(function (d) { document.getElementById('fetched').textContent = d.aweme_list.length; });
addEventListener('scroll', function () {
  if (innerHeight + scrollY >= document.body.scrollHeight - 40) more();
});
</script></body></html>
)html";

// The logged-in user's own page; TAB-driven as the site's own page is.
constexpr char kSelfPage[] = R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>我的主页</title>
<style>
body { margin: 0; font: 14px sans-serif; background: #fafafa; }
#profile { padding: 12px; background: #e8f0fd; font-size: 18px; }
.work { height: 28px; line-height: 28px; padding: 0 12px; border-bottom: 1px solid #e4e4e4; }
</style></head>
<body>
<div id="profile">正在加载</div>
<div id="works"></div>
<script>
var tab = new URLSearchParams(location.search).get('showTab') || 'post';
var cursor = 0, loading = false;
function get(url, done) {
  var x = new XMLHttpRequest();
  x.open('GET', url);
  x.onload = function () { done(JSON.parse(x.responseText)); };
  x.send();
}
function show(texts) {
  var box = document.getElementById('works');
  texts.forEach(function (text) {
    var row = document.createElement('div');
    row.className = 'work';
    row.textContent = text;
    box.appendChild(row);
  });
}
get('/aweme/v1/web/user/profile/self/?aid=6383', function (d) {
  document.getElementById('profile').textContent = d.user ? d.user.nickname : '未登录';
});
function more() {
  if (tab !== 'like' || loading || cursor < 0) return;
  loading = true;
  get('/aweme/v1/web/aweme/favorite/?aid=6383&sec_user_id=' + location.pathname.split('/')[2] +
      '&min_cursor=0&max_cursor=' + cursor, function (d) {
    show((d.aweme_list || []).map(function (w) { return w.desc; }));
    cursor = d.has_more ? d.max_cursor : -1;
    loading = false;
  });
}
function load() {
  if (tab === 'like') more();
  if (tab === 'favorite_collection') {
    var query = new URLSearchParams(location.search);
    var folder = query.get('collects_id');
    if (folder) {
      get('/aweme/v1/web/collects/video/list/?aid=6383&collects_id=' + folder + '&cursor=0&count=10',
          function (d) { show(d.aweme_list.map(function (w) { return w.desc; })); });
    } else if (query.get('showSubTab') === 'favorite_folder') {
      get('/aweme/v1/web/collects/list/?aid=6383&cursor=0&count=10', function (d) {
        show(d.collects_list.map(function (f) { return f.collects_name; }));
      });
    } else {
      var x = new XMLHttpRequest();
      x.open('POST', '/aweme/v1/web/aweme/listcollection/?aid=6383');
      x.setRequestHeader('Content-Type', 'application/x-www-form-urlencoded');
      x.onload = function () {
        show(JSON.parse(x.responseText).aweme_list.map(function (w) { return w.desc; }));
      };
      x.send('count=10&cursor=0');
    }
  }
  if (tab === 'mix') {
    get('/aweme/v1/web/mix/list/?aid=6383&cursor=0&count=12', function (d) {
      show(d.mix_infos.map(function (m) { return m.mix_name; }));
    });
  }
}
// A tab clicked in the page: the address changes without a new page.
function openTab(name) {
  history.pushState(null, '', '?showTab=' + name);
  tab = name;
  cursor = 0;
  document.getElementById('works').textContent = '';
  load();
}
load();
addEventListener('wheel', more, {passive: true});
</script></body></html>
)html";

// A page with no script, served at /plain as a page that belongs to no blogger.
constexpr char kPlainPage[] =
    "<!doctype html><html><head><meta charset=\"utf-8\"></head><body>普通网页</body></html>";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a `to` that contains `from` is not replaced
  // again; Replace("a NAME b", "NAME", "self") gives "a self b".
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// A cover: a coloured picture of the work's shape with its number on it.
std::string Picture(int width, int height, const QString& text, int hue) {
  // The whole picture is one colour. The hue is wrapped into 0..359 while saturation and value
  // stay fixed, so different hues give covers that can be told apart.
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor::fromHsv(hue % 360, 120, 230));
  QPainter painter(&image);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  // The text is a fifth of the shorter side tall, for example 54 px on a 270x480 cover.
  font.setPixelSize(std::min(width, height) / 5);
  painter.setFont(font);
  painter.drawText(image.rect(), Qt::AlignCenter, text);
  // Painting has to end before the image is encoded below.
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Encodes the image as PNG into the in-memory byte array, so the returned string holds the
  // file's bytes.
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// A one-second video, or nothing when ffmpeg is not there.
std::string MakeClip() {
  TempDir dir;
  const std::string clip = dir.file("clip.mp4");
  // Makes a 160x120, 25 fps test pattern with a sine tone, both one second long, encoded as H.264
  // and AAC. -y overwrites any old file, and the path is single-quoted for the shell.
  const std::string command =
      "ffmpeg -loglevel error -y -f lavfi -i testsrc=duration=1:size=160x120:rate=25 -f lavfi "
      "-i sine=duration=1 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest '" +
      clip + "'";
  // Any nonzero status, a missing ffmpeg included, gives an empty string, and the clip route then
  // answers 404.
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(clip, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Gives "2-5" for page 2, index 5. The same id names descriptions, covers and media paths.
std::string WorkId(int page, int index) {
  return std::to_string(page) + "-" + std::to_string(index);
}

// Gives "like-2-5", so liked media paths and signatures never equal those of the blogger's own
// works.
std::string LikeId(int page, int index) { return "like-" + WorkId(page, index); }

// The collection page of the collection suite's fixture.
std::string CollectionFixturePage() {
  // Read again each time the collection route answers.
  std::ifstream in(std::string(SHILIU_TEST_DATA_DIR) + "/collection/fixtures/collection_page.html",
                   std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

// With kLikesPages 2 and kLikesPerPage 5 this gives ten titles. Only the last one, page 2 index 4,
// carries the mark 【图文】, which likesPage strips and turns into an image post (aweme_type 68).
std::vector<std::string> BloggerSite::LikedTitles() {
  std::vector<std::string> titles;
  for (int page = 1; page <= kLikesPages; ++page)
    for (int index = 0; index < kLikesPerPage; ++index)
      titles.push_back(page == kLikesPages && index == kLikesPerPage - 1
                           ? "【图文】喜欢的图文 " + WorkId(page, index)
                           : "喜欢的作品 " + WorkId(page, index));
  return titles;
}

// m_clip is made in the initialiser list, before any route that serves it exists.
BloggerSite::BloggerSite() : m_clip(MakeClip()) {
  httplib::Server& server = m_server.server();
  // Runs once a request has been answered and counts each one whose path starts with /media/,
  // whatever its status.
  server.set_logger([this](const httplib::Request& req, const httplib::Response&) {
    if (req.path.starts_with("/media/")) ++m_mediaServed;
  });
  // Added before the general /user/(\w+) route. cpp-httplib tries routes in the order they are
  // added, so self and private get the own-user page and not the blogger page.
  server.Get(R"(/user/(self|private))", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(kSelfPage, "text/html; charset=utf-8");
  });
  server.Get("/aweme/v1/web/user/profile/self/",
             [this](const httplib::Request&, httplib::Response& res) {
               if (!m_loggedIn) {
                 res.set_content(R"({"status_code":8,"status_msg":"用户未登录"})", "application/json");
                 return;
               }
               // profile("self") is the main blogger's profile with the nickname swapped, so it
               // keeps short_id 10086 and the same avatar.
               std::string own = profile("self");
               res.set_content(Replace(own, kNickname, kOwnNickname), "application/json");
             });
  server.Get("/aweme/v1/web/aweme/favorite/",
             [this](const httplib::Request& req, httplib::Response& res) {
               // A missing max_cursor gives 0 and so page 1. Each answer's max_cursor is its page
               // number, so the page's next request with max_cursor 1 gets page 2.
               const int page = std::atoi(req.get_param_value("max_cursor").c_str()) + 1;
               if (!m_loggedIn) {
                 res.set_content(R"({"status_code":8,"status_msg":"用户未登录"})", "application/json");
               } else if (req.get_param_value("sec_user_id") == "private") {
                 res.set_content(
                     R"({"status_code":0,"min_cursor":0,"max_cursor":0,"has_more":0,"aweme_list":[]})",
                     "application/json");
               } else {
                 // likesPage answers pages past kLikesPages with no works and has_more false.
                 res.set_content(likesPage(page), "application/json");
               }
             });
  server.Post("/aweme/v1/web/aweme/listcollection/",
              [this](const httplib::Request& req, httplib::Response& res) {
                // The page's form body, as the site reads it.
                if (req.body != "count=10&cursor=0") {
                  // The match is exact: any other body, even the same fields in another order,
                  // gets a 400 with no content.
                  res.status = 400;
                  return;
                }
                // The paging members are fixed, and the answer holds three works, "收藏的作品 1" to
                // "收藏的作品 3".
                res.set_content(simpleWorksPage("收藏的作品", 3, R"("cursor":1736300000123,"has_more":false)"),
                                "application/json");
              });
  server.Get("/aweme/v1/web/collects/list/", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(foldersList(), "application/json");
  });
  server.Get("/aweme/v1/web/collects/video/list/",
             [this](const httplib::Request& req, httplib::Response& res) {
               // Only kFolderId is the travel folder with four works. Any other id, a missing one
               // included, gets the two food works.
               const bool travel = req.get_param_value("collects_id") == kFolderId;
               res.set_content(simpleWorksPage(travel ? "旅行" : "美食", travel ? 4 : 2,
                                               R"("cursor":20,"has_more":0)"),
                               "application/json");
             });
  server.Get("/aweme/v1/web/mix/list/", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(collectionsList(), "application/json");
  });
  server.Get(R"(/collection/(\d+)(/\d+)?)", [](const httplib::Request& req, httplib::Response& res) {
    // The optional second group lets an episode path such as /collection/<id>/2 serve the same
    // page; only the first group is checked.
    if (req.matches[1] != kCollectionId) {
      res.status = 404;
      return;
    }
    res.set_content(CollectionFixturePage(), "text/html; charset=utf-8");
  });
  server.Get(R"(/media/like/.*)", [](const httplib::Request& req, httplib::Response& res) {
    // Filler bytes followed by the path, so each liked video is at least 3000 bytes and differs
    // from every other.
    res.set_content(std::string(3000, 'L') + req.path, "video/mp4");
  });
  server.Get(R"(/user/(\w+))", [](const httplib::Request& req, httplib::Response& res) {
    // \w+ limits the name to letters, digits and underscores before it is put into the page's
    // script string.
    res.set_content(Replace(kBloggerPage, "NAME", req.matches[1]), "text/html; charset=utf-8");
  });
  server.Get("/plain", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(kPlainPage, "text/html; charset=utf-8");
  });
  server.Get("/aweme/v1/web/user/profile/other/",
             [this](const httplib::Request& req, httplib::Response& res) {
               // Any sec_user_id but "second" gets the main blogger's profile.
               res.set_content(profile(req.get_param_value("sec_user_id")), "application/json");
             });
  server.Get("/aweme/v1/web/aweme/post/",
             [this](const httplib::Request& req, httplib::Response& res) {
               // Counted before any paging is decided, so fetch() requests count too.
               ++m_worksPagesServed;
               int page = std::atoi(req.get_param_value("max_cursor").c_str()) + 1;
               // For example, "second" with max_cursor 0 gets page 51, so its work ids differ from
               // the first blogger's.
               if (req.get_param_value("sec_user_id") == "second") page += 50;
               // The page's fetch() call gets page 90 whatever its blogger or cursor.
               if (req.get_param_value("via") == "fetch") page = 90;
               res.set_content(worksPage(page), "application/json");
             });
  server.Get(R"(/media/cover/(\d+)-(\d+)\.png)",
             [](const httplib::Request& req, httplib::Response& res) {
               const int page = std::atoi(req.matches[1].str().c_str());
               const int index = std::atoi(req.matches[2].str().c_str());
               // The shape rule matches worksPage; cover pixels are 270x480 for portrait, 300x300
               // for square and 480x270 for landscape.
               const bool portrait = index % 3 == 0;
               const bool square = index % 3 == 2;
               const int width = portrait ? 270 : (square ? 300 : 480);
               const int height = portrait ? 480 : (square ? 300 : 270);
               // The hue changes with the work: page 2 index 5 gives 2*40 + 5*13 = 145.
               res.set_content(Picture(width, height, QString::fromStdString(WorkId(page, index)),
                                       page * 40 + index * 13),
                               "image/png");
             });
  server.Get("/media/avatar.png", [](const httplib::Request&, httplib::Response& res) {
    // A 168-pixel square, matching the avatar_168x168 member of the profile.
    res.set_content(Picture(168, 168, QStringLiteral("石榴"), 350), "image/png");
  });
  server.Get(R"(/media/music/.*)", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(2048, 'm'), "audio/mpeg");
  });
  server.Get(R"(/media/picture/([12])\.\w+)",
             [](const httplib::Request& req, httplib::Response& res) {
               // The pattern admits only 1 or 2. The extension in the address is not checked
               // against the type served.
               const int n = req.matches[1].str() == "1" ? 1 : 2;
               res.set_content(ImagePostPicture(n), n == 1 ? "image/webp" : "image/png");
             });
  server.Get("/media/bgm.mp3", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(ImagePostMusic(), "audio/mpeg");
  });
  server.Get("/media/clip.mp4", [this](const httplib::Request&, httplib::Response& res) {
    // Empty when ffmpeg could not make the clip.
    if (m_clip.empty()) {
      res.status = 404;
      return;
    }
    res.set_content(m_clip, "video/mp4");
  });
  // Started only after every route above has been registered.
  m_server.start();
}

std::string BloggerSite::videoUrl(int page, int index) const {
  // Each page's first works repeat the last ones of the page before.
  if (page > 1 && index < kRepeatsPerPage)
    return videoUrl(page - 1, index + kWorksPerPage - kRepeatsPerPage);
  // Repeats resolve recursively: (3, 1) becomes (2, 19), whose index is past the repeats, so it
  // gives clip.mp4?w=2-19. Every address is the same clip, told apart only by w.
  return url("/media/clip.mp4?w=" + WorkId(page, index));
}

std::string BloggerSite::coverUrl(int page, int index) const {
  return url("/media/cover/" + WorkId(page, index) + ".png");
}

// Any name but "second" gets the main blogger. aweme_count is always kTotalWorks, whatever pages
// are served.
std::string BloggerSite::profile(const std::string& name) const {
  const bool second = name == "second";
  std::ostringstream json;
  json << R"({"status_code":0,"user":{"nickname":")" << (second ? kSecondNickname : kNickname)
       << R"(","unique_id":"","short_id":")" << (second ? "20002" : "10086")
       << R"(","following_count":12,"total_favorited":98765,"mplatform_followers_count":4321,)"
       << R"("aweme_count":)" << kTotalWorks
       << R"(,"signature":"每天分享一个小视频","ip_location":"IP属地：云南",)"
       << R"("avatar_168x168":{"url_list":[")" << url("/media/avatar.png") << R"("]}}})";
  return json.str();
}

std::string BloggerSite::worksPage(int page) const {
  std::ostringstream json;
  // has_more is always 1, so the blogger page keeps asking for more on each scroll to the bottom.
  json << R"({"status_code":0,"min_cursor":0,"max_cursor":)" << page
       << R"(,"has_more":1,"aweme_list":[)";
  for (int index = 0; index < kWorksPerPage; ++index) {
    const std::string id = WorkId(page, index);
    // Portrait works are 1080x1920, square ones 1080x1080 and landscape ones 1920x1080.
    const bool portrait = index % 3 == 0;
    const bool square = index % 3 == 2;
    const int width = portrait ? 1080 : (square ? 1080 : 1920);
    const int height = portrait ? 1920 : 1080;
    if (index > 0) json << ",";
    json << R"({"aweme_id":"74)" << page * 100 + index << R"(","desc":"作品 )" << id
         << R"( #测试","video":{"play_addr":{"url_list":[")" << url("/media/play/" + id + "?line=0")
         << R"(",")" << url("/media/play/" + id + "?line=1") << R"(",")" << videoUrl(page, index)
         << R"("]},"origin_cover":{"url_list":[")" << coverUrl(page, index) << R"("]},"height":)"
         << height << R"(,"width":)" << width << R"(},"music":{"play_url":{"uri":")"
         << url("/media/music/" + id + ".mp3") << R"("}}})";
  }
  // Added after the twenty works, hence the leading comma; only page 1 gets it, and only after
  // addImagePost.
  if (page == 1 && m_imagePost) {
    json << R"(,{"aweme_id":"7499999999999999999","aweme_type":68,"desc":"图文 1-20","images":[)"
         << R"({"url_list":[")" << url("/media/picture/1.webp?sig=a%2Bb") << R"("]},)"
         << R"({"url_list":[")" << url("/media/picture/2.png?sig=c") << R"("]}],)"
         << R"("video":{"play_addr":{"url_list":[")" << url("/media/bgm.mp3") << R"(",")"
         << url("/media/bgm.mp3?line=1") << R"("]},"origin_cover":{"url_list":[")"
         << coverUrl(1, 20) << R"("]},"height":1440,"width":1080},)"
         << R"("music":{"play_url":{"uri":")" << url("/media/bgm.mp3") << R"("}}})";
  }
  json << "]}";
  return json.str();
}

std::string BloggerSite::likesPage(int page) const {
  // has_more turns false from page kLikesPages on.
  const bool last = page >= kLikesPages;
  std::ostringstream json;
  json << R"({"status_code":0,"min_cursor":0,"max_cursor":)" << page << R"(,"has_more":)"
       << (last ? "false" : "true") << R"(,"aweme_list":[)";
  const std::vector<std::string> titles = LikedTitles();
  // The page bound sits in the loop condition, so a page past kLikesPages emits no works and never
  // indexes titles out of range.
  for (int index = 0; page <= kLikesPages && index < kLikesPerPage; ++index) {
    const std::string id = LikeId(page, index);
    // Titles run across pages: page 2 index 1 reads titles[6].
    const std::string title = titles[(page - 1) * kLikesPerPage + index];
    if (index > 0) json << ",";
    // For example, page 1 index 3 gives the id 75103000000000000.
    json << R"({"aweme_id":"75)" << page * 100 + index << R"(000000000000","desc":")";
    if (title.starts_with("【图文】")) {
      // The mark is cut off by its byte length in UTF-8, leaving "喜欢的图文 2-4".
      json << title.substr(std::string("【图文】").size())
           << R"(","aweme_type":68,"images":[{"url_list":[")"
           << url("/media/picture/1.webp?sig=" + id) << R"("]},{"url_list":[")"
           << url("/media/picture/2.png?sig=" + id) << R"("]}],"video":{"play_addr":{"url_list":[")"
           << url("/media/bgm.mp3?w=" + id) << R"("]},"origin_cover":{"url_list":[")"
           << coverUrl(page, index) << R"("]},"height":1440,"width":1080},)";
    } else {
      json << title << R"(","aweme_type":0,"video":{"play_addr":{"url_list":[")"
           << url("/media/like/" + id + ".mp4?line=0") << R"(",")"
           << url("/media/like/" + id + ".mp4?line=1") << R"(",")"
           << url("/media/like/" + id + ".mp4") << R"("]},"origin_cover":{"url_list":[")"
           << coverUrl(page, index) << R"("]},"height":1920,"width":1080},)";
    }
    // Every liked work has the same other author, uid 42.
    json << R"("author":{"uid":"42","nickname":"别的博主"},)"
         << R"("music":{"play_url":{"uri":")" << url("/media/music/" + id + ".mp3") << R"("}}})";
  }
  // The server time in "extra" is a fixed value, so answers are the same from run to run.
  json << R"(],"extra":{"now":1736300000000}})";
  return json.str();
}

std::string BloggerSite::simpleWorksPage(const std::string& name, int works,
                                         const std::string& paging) const {
  std::ostringstream json;
  // `paging` is inserted verbatim, so it must be JSON members without a trailing comma, such as
  // "cursor":20,"has_more":0.
  json << R"({"status_code":0,)" << paging << R"(,"aweme_list":[)";
  for (int n = 1; n <= works; ++n) {
    const std::string id = name + "-" + std::to_string(n);
    if (n > 1) json << ",";
    // The id is "76", then n, then fifteen zeros. Covers reuse page 3's cover addresses, and music
    // has an empty address.
    json << R"({"aweme_id":"76)" << n << R"(000000000000000","desc":")" << name << " " << n
         << R"(","aweme_type":0,"video":{"play_addr":{"url_list":[")"
         << url("/media/like/" + id + ".mp4") << R"("]},"origin_cover":{"url_list":[")"
         << coverUrl(3, n) << R"("]},"height":1920,"width":1080},)"
         << R"("music":{"play_url":{"uri":""}}})";
  }
  json << R"(],"extra":{"now":1736300000000}})";
  return json.str();
}

std::string BloggerSite::foldersList() const {
  std::ostringstream json;
  // The first folder carries kFolderId both as a number and as a string. The second has an empty
  // cover list and no user_info.
  json << R"({"status_code":0,"cursor":2,"has_more":0,"total_number":2,"collects_list":[)"
       << R"({"collects_id":)" << kFolderId << R"(,"collects_id_str":")" << kFolderId
       << R"(","collects_name":"旅行","total_number":4,"collects_cover":{"url_list":[")"
       << coverUrl(3, 1) << R"("]},"user_info":{"uid":"42","nickname":")" << kOwnNickname
       << R"("}},{"collects_id":7400000000000000200,"collects_id_str":"7400000000000000200",)"
       << R"("collects_name":"美食","total_number":2,"collects_cover":{"url_list":[]}}]})";
  return json.str();
}

std::string BloggerSite::collectionsList() const {
  std::ostringstream json;
  // The first mix's id is kCollectionId, the only id the /collection/ route serves a page for.
  json << R"({"status_code":0,"cursor":2,"has_more":0,"mix_infos":[)"
       << R"({"mix_id":")" << kCollectionId << R"(","mix_name":"山海纪录片","desc":"",)"
       << R"("cover_url":{"url_list":[")" << coverUrl(1, 0) << R"("]},)"
       << R"("statis":{"play_vv":1200,"collect_vv":30,"current_episode":1,"updated_to_episode":3}},)"
       << R"({"mix_id":"7211111111111111112","mix_name":"城市漫步","desc":"",)"
       << R"("cover_url":{"url_list":[")" << coverUrl(1, 1) << R"("]},)"
       << R"("statis":{"play_vv":80,"collect_vv":2,"current_episode":1,"updated_to_episode":8}}]})";
  return json.str();
}

std::string BloggerSite::ImagePostPicture(int n) {
  // A 360x480 picture in one plain colour. n == 1 is encoded as WebP; any other n is encoded as
  // PNG.
  QImage image(360, 480, QImage::Format_RGB32);
  image.fill(n == 1 ? QColor(0x2E, 0x86, 0xC1) : QColor(0xF1, 0xC4, 0x0F));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, n == 1 ? "WEBP" : "PNG");
  return bytes.toStdString();
}

// 4096 filler bytes that stand for the image post's background music.
std::string BloggerSite::ImagePostMusic() { return std::string(4096, 'b'); }

}  // namespace shiliu::test
