// The side-file interfaces of the fake Bilibili: a part's danmaku and its CC subtitles,
// in the shapes of the site's answers.

#include <string>

#include "support/deflate_bytes.h"
#include "support/fake_bilibili_json.h"
#include "support/fake_bilibili_site.h"

namespace shiliu::test {
namespace {

constexpr char kEmptyDanmaku[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><i><chatserver>chat.bilibili.com</chatserver>"
    "<chatid>0</chatid><mission>0</mission><maxlimit>1500</maxlimit><state>0</state>"
    "<real_name>0</real_name><source>k-v</source></i>";

bool IsAi(const FakeBiliSubtitle& subtitle) { return subtitle.language.starts_with("ai-"); }

Json SubtitleBody(const FakeBiliSubtitle& subtitle) {
  Json body = Json::array();
  int sid = 0;
  for (const FakeSubtitleCue& cue : subtitle.cues) {
    body.push_back({{"from", cue.from},
                    {"to", cue.to},
                    {"sid", ++sid},
                    {"location", 2},
                    {"content", cue.content},
                    {"music", 0.0}});
  }
  return {{"font_size", 0.4},
          {"font_color", "#FFFFFF"},
          {"background_alpha", 0.5},
          {"background_color", "#9C27B0"},
          {"Stroke", "none"},
          {"type", IsAi(subtitle) ? "AIsubtitle" : ""},
          {"lang", subtitle.language},
          {"version", "v1.6.0.4"},
          {"body", body}};
}

}  // namespace

int FakeBilibiliSite::danmakuRequests() const {
  std::lock_guard lock(m_mutex);
  return m_danmakuRequests;
}

const FakeBiliPart* FakeBilibiliSite::findPart(const std::string& cid) const {
  for (const FakeBiliVideo& video : m_videos) {
    for (const FakeBiliPart& part : video.parts) {
      if (std::to_string(part.cid) == cid) return &part;
    }
  }
  return nullptr;
}

void FakeBilibiliSite::serveSideFiles() {
  auto& server = m_server.server();
  server.Get("/x/v1/dm/list.so", [this](const httplib::Request& req, httplib::Response& res) {
    if (!admit(req, res)) return;
    std::lock_guard lock(m_mutex);
    ++m_danmakuRequests;
    const FakeBiliPart* part = findPart(req.get_param_value("oid"));
    if (part == nullptr) {
      res.status = 404;
      return;
    }
    res.set_header("Content-Encoding", "deflate");
    res.set_content(DeflateBytes(part->danmakuXml.empty() ? kEmptyDanmaku : part->danmakuXml, -15),
                    "text/xml");
  });

  server.Get("/x/player/wbi/v2", [this](const httplib::Request& req, httplib::Response& res) {
    if (!admit(req, res)) return;
    std::lock_guard lock(m_mutex);
    if (!signatureValid(req)) return Answer(res, Refusal(-403, "访问权限不足"));
    const FakeBiliVideo* video = findVideo(req);
    const std::string cid = req.get_param_value("cid");
    const FakeBiliPart* part = findPart(cid);
    if (video == nullptr || part == nullptr) return Answer(res, Refusal(-400, "请求错误"));
    const bool guest = req.get_header_value("Cookie").find("SESSDATA=") == std::string::npos;
    // Protocol-relative, on this server's host and port.
    const std::string host = origin().substr(origin().find("//"));
    Json subtitles = Json::array();
    for (size_t i = 0; !guest && i < part->subtitles.size(); ++i) {
      const FakeBiliSubtitle& subtitle = part->subtitles[i];
      const std::string id = std::to_string(1400000000000000000LL + part->cid * 10 + i);
      subtitles.push_back(
          {{"id", std::stoll(id)},
           {"lan", subtitle.language},
           {"lan_doc", subtitle.languageName},
           {"is_lock", false},
           {"subtitle_url", host + "/bfs/subtitle/" + cid + "-" + std::to_string(i) +
                                ".json?auth_key=1765580000-3f9a-0-8c2e"},
           {"type", IsAi(subtitle) ? 1 : 0},
           {"id_str", id},
           {"ai_type", 0},
           {"ai_status", IsAi(subtitle) ? 2 : 0}});
    }
    const Json data = {
        {"aid", video->aid},
        {"bvid", video->bvid},
        {"cid", part->cid},
        {"need_login_subtitle", guest && !part->subtitles.empty()},
        {"subtitle",
         {{"allow_submit", false}, {"lan", ""}, {"lan_doc", ""}, {"subtitles", subtitles}}},
        {"view_points", Json::array()}};
    Answer(res, {{"code", 0}, {"message", "0"}, {"ttl", 1}, {"data", data}});
  });

  server.Get(R"(/bfs/subtitle/([0-9]+)-([0-9]+)\.json)",
             [this](const httplib::Request& req, httplib::Response& res) {
               std::lock_guard lock(m_mutex);
               const FakeBiliPart* part = findPart(req.matches[1]);
               const size_t index = std::stoul(req.matches[2]);
               if (part == nullptr || index >= part->subtitles.size()) {
                 res.status = 404;
                 return;
               }
               res.set_content(SubtitleBody(part->subtitles[index]).dump(), "application/json");
             });
}

}  // namespace shiliu::test
