/*
 * Tests LinkQueueReport, which hands out links one at a time and builds the queue's progress text
 * and final message. RunQueue plays one scripted step per link: it takes the link, reads the
 * progress text, then adds a success, an unpublished outcome, or a route the queue settles itself,
 * and may stop. The builders above make VideoParseOutcome values with only the fields a given
 * reason depends on.
 */
#include "video/link_queue_report.h"

#include <gtest/gtest.h>

#include <variant>

namespace shiliu {
namespace {

using Status = VideoParseOutcome::Status;

// A default outcome with just its status set, which the other builders then adjust.
VideoParseOutcome Unpublished(Status status) {
  VideoParseOutcome outcome;
  outcome.status = status;
  return outcome;
}

VideoParseOutcome BilibiliRefusal(std::string text) {
  // A refusal on the B站 route: its failureText becomes the reason shown in the final message.
  VideoParseOutcome outcome = Unpublished(Status::kNoVideoData);
  outcome.failureText = std::move(text);
  return outcome;
}

VideoParseOutcome DouyinPageWithoutVideo(bool collection) {
  // With collection true the page counts as an unopened collection; with false it counts as a
  // failure.
  VideoParseOutcome outcome = Unpublished(Status::kNoVideoData);
  outcome.collection = collection;
  return outcome;
}

VideoParseOutcome Unsupported(std::string what) {
  // link.what names what the link was recognised as, and it appears after 已识别： in the failure
  // line.
  VideoParseOutcome outcome = Unpublished(Status::kUnsupportedLink);
  outcome.link.what = std::move(what);
  return outcome;
}

// What became of one link: parsed with a result, parsed without, or settled by its route.
struct Success {};
using Step = std::variant<Success, VideoParseOutcome, LinkRoute>;

// Runs the queue over links (named a, b, c, …) with one step per link taken, stopping
// after `stopAfter` links when it is not 0; the progress texts seen along the way.
std::vector<std::string> RunQueue(LinkQueueReport& queue, const std::vector<Step>& steps,
                                  size_t stopAfter) {
  std::vector<std::string> progress;
  for (const Step& step : steps) {
    // Once stopped, the queue has no next link, so the remaining steps are skipped and counted as
    // 未解析.
    if (!queue.hasNext()) break;
    queue.takeNext();
    // Read right after takeNext, so the n-th entry is "第 n / total 个".
    progress.push_back(queue.progressText());
    if (std::holds_alternative<Success>(step)) {
      queue.addSuccess();
    } else if (const auto* outcome = std::get_if<VideoParseOutcome>(&step)) {
      queue.addUnpublished(*outcome);
    } else {
      // Every route scripted here must be one the queue settles itself, such as a list link or a
      // link of neither site.
      EXPECT_TRUE(queue.settleWithoutParse(std::get<LinkRoute>(step)));
    }
    // Stop comes after the link's result is added, so the link in progress still counts. stopAfter
    // 0 never matches, because progress has at least one entry by this point.
    if (progress.size() == stopAfter) queue.stop();
  }
  return progress;
}

TEST(LinkQueueReport, CountsEveryLinkAndNamesFailuresAndListsInTheFinalMessage) {
  const struct {
    const char* name;
    std::vector<Step> steps;
    size_t stopAfter;
    std::string text;
  } cases[] = {
      {"all succeed", {Success{}, Success{}}, 0, "队列完成：成功 2 个，失败 0 个"},
      {"a failure keeps its reason on one line; a collection is named, not counted as failed",
       {Success{}, BilibiliRefusal("稿件不可见：已删除或设为私密"), Success{},
        Unpublished(Status::kCollectionLink), Success{}},
       0,
       "队列完成：成功 3 个，失败 1 个，未打开 1 个\r\n"
       "失败：b 稿件不可见：已删除或设为私密\r\n"
       "未打开：合集 d"},
      {"the single-link reasons of the 抖音 route, several lines read as one",
       {Unpublished(Status::kNoIdentifier), DouyinPageWithoutVideo(false),
        Unsupported("抖音直播间")},
       0,
       "队列完成：成功 0 个，失败 3 个\r\n"
       "失败：a 解析失败 ! 或 链接格式错误 , 比如: https://v.douyin.com/iRNBho6u/\r\n"
       "失败：b 解析失败！ 稍后重试，多次无效后，请换个再试！ 也可能是 COOKIE 失效，请更换；或 "
       "规则已失效请联系作者\r\n"
       "失败：c 已识别：抖音直播间 视频窗口暂不支持解析此类链接。 可解析：抖音作品（视频、图文）"
       "的分享链接；合集链接会转到合集窗口，博主主页链接会转到主页窗口。"},
      {"a service's refusal is its answer; an empty one is the generic reason",
       {[] {
         VideoParseOutcome outcome = Unpublished(Status::kNoVideoData);
         outcome.serviceAnswer = "{\"code\":201,\"msg\":\"解析失败\"}";
         return outcome;
       }()},
       0,
       "队列完成：成功 0 个，失败 1 个\r\n失败：a {\"code\":201,\"msg\":\"解析失败\"}"},
      {"lists by their site, collections and bloggers by their parse",
       {LinkRoute::kBilibiliList, LinkRoute::kNone, DouyinPageWithoutVideo(true),
        Unpublished(Status::kUserLink)},
       0,
       "队列完成：成功 0 个，失败 1 个，未打开 3 个\r\n"
       "失败：b 不是 抖音 或 哔哩 的链接\r\n"
       "未打开：列表 a\r\n未打开：合集 c\r\n未打开：主页 d"},
      {"stopped during the second: the rest is dropped and counted",
       {Success{}, BilibiliRefusal("网络错误"), Success{}, Success{}, Success{}},
       2,
       "队列已停止：成功 1 个，失败 1 个，未解析 3 个\r\n失败：b 网络错误"},
      {"stopped during the last: nothing is dropped",
       {Success{}, Success{}},
       2,
       "队列完成：成功 2 个，失败 0 个"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> links;
    // Links are named by their position, so the second step's failure line reads "失败：b …".
    for (size_t i = 0; i < c.steps.size(); ++i) links.push_back(std::string(1, char('a' + i)));
    LinkQueueReport queue(links);
    const std::vector<std::string> progress = RunQueue(queue, c.steps, c.stopAfter);
    EXPECT_FALSE(queue.hasNext());
    EXPECT_EQ(queue.text(), c.text);
    // With a stop, exactly stopAfter progress texts exist; otherwise there is one per step. For
    // example, stopping after 2 of 5 makes the last text 第 2 / 5 个.
    const size_t taken = c.stopAfter ? c.stopAfter : c.steps.size();
    ASSERT_EQ(progress.size(), taken);
    EXPECT_EQ(progress.back(),
              "第 " + std::to_string(taken) + " / " + std::to_string(c.steps.size()) + " 个");
  }
}

TEST(LinkQueueReport, LinksOfAParsingRouteAreLeftToTheParse) {
  // For these parsing routes, settleWithoutParse returns false and records nothing, so the final
  // count comes only from the addSuccess that follows.
  for (LinkRoute route : {LinkRoute::kDouyin, LinkRoute::kBilibili, LinkRoute::kBilibiliService}) {
    LinkQueueReport queue({"a"});
    queue.takeNext();
    EXPECT_FALSE(queue.settleWithoutParse(route));
    queue.addSuccess();
    EXPECT_EQ(queue.text(), "队列完成：成功 1 个，失败 0 个");
  }
}

}  // namespace
}  // namespace shiliu
