#include "odd_cases.h"

namespace shiliu::test {

namespace {

std::string BigBody() {
  std::string body = "{\"aweme_list\":[";
  const std::string item = R"({"aweme_id":"7123","desc":"石榴 🍉 \u0026 \"q\""},)";
  while (body.size() < 4 * 1024 * 1024) body += item;
  body += R"({"aweme_id":"end"}]})";
  return body;
}

std::vector<OddCase> MakeCases() {
  const std::string post = "/odd/web/aweme/post/?case=";
  const std::string json = "application/json; charset=utf-8";
  const std::string replacement = "\xEF\xBF\xBD";
  return {
      {1, post + "1", "", 200, json, BigBody(), BigBody()},
      {2, post + "2", "", 200, json, "{\"a\":\"\xFF\xFE\"}",
       "{\"a\":\"" + replacement + replacement + "\"}"},
      {3, post + "3", "text", 200, "text/plain; charset=utf-8", std::string("x\0y", 3),
       std::string("x\0y", 3)},
      {4, post + "4", "json", 200, json, R"({ "b" : [1, 2], "s": "\ud800" })",
       R"({"b":[1,2],"s":"\ud800"})"},
      {5, post + "5", "arraybuffer", 200, "application/octet-stream", "数据", "数据"},
      {6, post + "6", "blob", 200, "application/octet-stream", "blob数据", "blob数据"},
      {7, post + "7", "", 404, "text/plain", "missing", "missing"},
      {8, post + "8", "", 200, "text/plain", "", ""},
      {9, post + "9", "document", 200, "text/html", "<p>x</p>", std::nullopt},
      {10, post + "10", "json", 200, json, "not json", std::nullopt},
      {11, "/odd/web/aweme/post/web/user/profile/other/?case=11", "", 200, json, "both", "both"},
      {12, "/odd/plain/?case=12", "", 200, json, "plain", std::nullopt},
  };
}

std::string OddPage() {
  std::string requests;
  for (const OddCase& c : OddCases()) {
    requests += "['" + std::to_string(c.id) + "','" + c.path + "','" + c.responseType + "'],";
  }
  return R"(<!doctype html><html><head><meta charset="utf-8"><title>odd</title></head>
<body><script>
var seen = {}, left = 0;
[)" + requests +
         R"(].forEach(function (r) {
  var x = new XMLHttpRequest();
  x.open('GET', r[1]);
  x.responseType = r[2];
  left++;
  x.onloadend = function () {
    if (r[2] === '' || r[2] === 'text') seen[r[0]] = x.responseText;
    if (--left === 0) document.title = 'done';
  };
  x.send();
});
</script></body></html>)";
}

}  // namespace

const std::vector<OddCase>& OddCases() {
  static const std::vector<OddCase> cases = MakeCases();
  return cases;
}

void AddOddCases(httplib::Server& web) {
  web.Get("/odd", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(OddPage(), "text/html; charset=utf-8");
  });
  web.Get("/odd/.*", [](const httplib::Request& req, httplib::Response& res) {
    const int id = std::stoi(req.get_param_value("case"));
    for (const OddCase& c : OddCases()) {
      if (c.id != id) continue;
      res.status = c.status;
      res.set_content(c.served, c.contentType.c_str());
    }
  });
}

}  // namespace shiliu::test
