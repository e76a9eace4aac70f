// Bodies of every shape pass from the page to the sink without harm: several megabytes,
// bytes that are not UTF-8, NUL characters, the non-text response types, error statuses.
#include <QWebEngineView>
#include <optional>

#include "browser_test_kit.h"
#include "odd_cases.h"

namespace shiliu::test {
namespace {

// Tag <case> for a works-page address, tag <case> + 100 for a profile address.
std::vector<int> TagsByCase(const std::string& url, const std::string&) {
  const auto at = url.find("case=");
  if (at == std::string::npos) return {};
  const int id = std::stoi(url.substr(at + 5));
  std::vector<int> tags;
  if (url.find("/web/aweme/post") != std::string::npos) tags.push_back(id);
  if (url.find("/web/user/profile/other") != std::string::npos) tags.push_back(id + 100);
  return tags;
}

// Compares without printing megabytes when they differ.
void ExpectBodies(const std::vector<std::string>& got, const std::optional<std::string>& want) {
  if (!want) {
    EXPECT_TRUE(got.empty()) << got.size() << " bodies for a response without a text body";
    return;
  }
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].size(), want->size());
  EXPECT_TRUE(got[0] == *want) << "body differs" << (want->size() < 200 ? ": " + got[0] : "");
}

TEST_F(BrowserHostTest, OddAndHugeBodiesPassUnchangedToSinkAndPage) {
  RecordingSink bySink(TagsByCase);
  host.setEventSink(&bySink);
  size_t expected = 1;  // case 11 is asked for twice
  for (const OddCase& c : OddCases()) expected += c.delivered ? 1 : 0;

  visit("/odd");
  ASSERT_TRUE(
      WaitUntil([&] { return view()->title() == "done" && bySink.bodies.size() >= expected; }));
  WaitUntil([] { return false; }, 100);  // room for a body that should not come

  EXPECT_EQ(bySink.bodies.size(), expected);
  for (const OddCase& c : OddCases()) {
    SCOPED_TRACE("case " + std::to_string(c.id));
    EXPECT_TRUE(bySink.noticed(site.url(c.path), "XHR"));
    ExpectBodies(bySink.bodiesFor(c.id), c.delivered);
    if (c.delivered && (c.responseType.empty() || c.responseType == "text")) {
      const QVariant seen = RunJs(view(), QStringLiteral("seen['%1']").arg(c.id));
      EXPECT_TRUE(seen.toString() == QString::fromStdString(*c.delivered))
          << "the page got something else";
    }
  }
  EXPECT_EQ(bySink.bodiesFor(111), std::vector<std::string>{"both"});
}

}  // namespace
}  // namespace shiliu::test
