#include "capture_site.h"

#include "odd_cases.h"

namespace shiliu::test {

namespace {

const char* const kBloggerPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>blogger</title>
<style>body { margin: 0 } .page { min-height: 900px; margin: 0 }</style></head>
<body>
<a id="blank" href="/second" target="_blank">more</a>
<pre id="profile"></pre><pre id="fetched"></pre><pre id="misc"></pre>
<div id="pages"></div>
<script>
function get(url, done) {
  var x = new XMLHttpRequest();
  x.open('GET', url);
  x.onload = function () { done(x.responseText); };
  x.send();
}
function show(id) { return function (text) { document.getElementById(id).textContent = text; }; }
var cursor = 0, loading = false;
function more() {
  if (loading) return;
  loading = true;
  get('/aweme/v1/web/aweme/post/?max_cursor=' + cursor, function (text) {
    var page = document.createElement('pre');
    page.className = 'page';
    page.textContent = text;
    document.getElementById('pages').appendChild(page);
    cursor++;
    loading = false;
  });
}
get('/aweme/v1/web/user/profile/other/?sec_user_id=MS4w', show('profile'));
get('/api/misc?x=1', show('misc'));
more();
fetch('/aweme/v1/web/aweme/post/?via=fetch').then(function (r) { return r.text(); })
    .then(show('fetched'));
window.addEventListener('scroll', function () {
  if (window.innerHeight + window.scrollY >= document.body.scrollHeight - 100) more();
});
</script></body></html>)";

const char* const kSecondPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>second</title></head><body><pre id="page"></pre>
<script>
var x = new XMLHttpRequest();
x.open('GET', '/aweme/v1/web/aweme/post/?from=second');
x.onload = function () { document.getElementById('page').textContent = x.responseText; };
x.send();
</script></body></html>)";

// A page that tries to drive the bridge itself: it looks for the web channel transport
// where the engine installs it, asks the channel for the capture object's methods and
// reports a made-up works page under every ticket it could have been given. Then it
// loads one real works page. "window.attack" tells what the page could reach.
const char* const kForgerPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>forger</title></head><body>
<script>
var attack = { qt: typeof window.qt, send: 'none', later: 'none', done: false };
function forge(transport) {
  var forged = location.origin + '/aweme/v1/web/aweme/post/?forged=1';
  function call(method, args, id) {
    transport.send(JSON.stringify({ type: 6, object: 'capture', method: method, args: args, id: id }));
  }
  transport.onmessage = function (message) {
    var data = JSON.parse(message.data);
    if (data.type !== 10 || data.id !== 1 || !data.data.capture) return;
    data.data.capture.methods.forEach(function (m) {
      if (m[0] === 'responseSeen') call(m[1], [forged, 'XHR'], 2);
    });
    data.data.capture.methods.forEach(function (m) {
      if (m[0] !== 'responseBody') return;
      for (var ticket = 1; ticket <= 50; ticket++) call(m[1], [ticket, 'FORGED'], 100 + ticket);
    });
  };
  transport.send(JSON.stringify({ type: 3, id: 1 }));
  call('responseSeen', [forged, 'XHR'], 3);
  for (var ticket = 1; ticket <= 50; ticket++) call('responseBody', [ticket, 'FORGED'], 200 + ticket);
}
function attempt(key) {
  try {
    var transport = window.qt && window.qt.webChannelTransport;
    attack[key] = transport ? typeof transport.send : 'none';
    if (typeof (transport && transport.send) === 'function') forge(transport);
  } catch (e) {
    attack[key] = 'threw ' + e;
  }
}
attempt('send');
setTimeout(function () {
  attempt('later');
  var x = new XMLHttpRequest();
  x.open('GET', '/aweme/v1/web/aweme/post/?max_cursor=7');
  x.onload = function () { setTimeout(function () { attack.done = true; }, 300); };
  x.send();
}, 300);
</script></body></html>)";

void Serve(httplib::Response& res, const std::string& body, const char* type) {
  res.set_content(body, type);
}

}  // namespace

CaptureSite::CaptureSite() {
  httplib::Server& web = m_server.server();
  web.Get("/blogger", [](const httplib::Request&, httplib::Response& res) {
    Serve(res, kBloggerPage, "text/html; charset=utf-8");
  });
  web.Get("/forger", [](const httplib::Request&, httplib::Response& res) {
    Serve(res, kForgerPage, "text/html; charset=utf-8");
  });
  web.Get("/second", [](const httplib::Request&, httplib::Response& res) {
    Serve(res, kSecondPage, "text/html; charset=utf-8");
  });
  web.Get("/aweme/v1/web/user/profile/other/", [](const httplib::Request&, httplib::Response& res) {
    Serve(res, ProfileBody(), "application/json; charset=utf-8");
  });
  web.Get("/aweme/v1/web/aweme/post/", [](const httplib::Request& req, httplib::Response& res) {
    int cursor = 0;
    if (req.has_param("max_cursor")) cursor = std::stoi(req.get_param_value("max_cursor"));
    if (req.has_param("via")) cursor = 50;
    if (req.has_param("from")) cursor = 99;
    Serve(res, WorksPageBody(cursor), "application/json; charset=utf-8");
  });
  web.Get("/api/misc", [](const httplib::Request&, httplib::Response& res) {
    Serve(res, R"({"misc":true})", "application/json");
  });
  web.Get("/login", [](const httplib::Request&, httplib::Response& res) {
    // One cookie with an expiry and one that lives for the session only.
    res.headers.emplace("Set-Cookie", "sid=abc123; Max-Age=86400; Path=/");
    res.headers.emplace("Set-Cookie", "sess=s1; Path=/");
    Serve(res, "<!doctype html><title>in</title>logged in", "text/html");
  });
  web.Get("/whoami", [](const httplib::Request& req, httplib::Response& res) {
    Serve(res, "cookie: " + req.get_header_value("Cookie"), "text/plain");
  });
  AddOddCases(web);
  m_server.start();
}

std::string CaptureSite::ProfileBody() {
  return R"({"status_code":0,"user":{"nickname":"𝑨𝒏𝒆 石榴","unique_id":"shiliu01",)"
         R"("signature":"第一行\n第二行 \u0026 <b>","aweme_count":42}})";
}

std::string CaptureSite::WorksPageBody(int cursor) {
  const std::string n = std::to_string(cursor);
  return R"({"aweme_list":[{"aweme_id":"70000000000000)" + n + R"(","desc":"第)" + n +
         R"(页 🍉 \u0026 <a>","video":{"width":1080,"height":1920}}],"max_cursor":)" + n +
         R"(,"has_more":1,"status_code":0})";
}

}  // namespace shiliu::test
