// The toolkit layer as the windows use it: property writes and reads from workers, list
// views, pictures, check marks, message boxes and the clipboard.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTimer>
#include <QTreeWidget>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/gui/gui_actions.h"
#include "support/gui/message_box_recorder.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/resource_bytes.h"
#include "ui/ui_thread.h"
#include "ui/worker.h"

namespace shiliu::ui {
namespace {

using test::WaitUntil;

const char* const kTable =
    "窗口\tT\t\t0,0\t300x200\t测试\n"
    "透明标签\t标签_甲\t\t0,0\t100x20\t原文\n"
    "编辑框\t编辑框_乙\t\t0,30\t100x20\t\n"
    "超级按钮\t按钮\t\t0,60\t50x20\t按\n"
    "单选框\t单选_一\t\t0,90\t40x20\t一\n"
    "单选框\t单选_二\t\t50,90\t40x20\t二\n"
    "图片框\t图\t\t120,0\t100x100\t\n"
    "超级列表框\t表\t\t0,120\t300x80\t\tcolumns=i:20,名:100,藏:0\n"
    "超级列表框\t号表\t\t0,120\t300x80\t\tcolumns=i:20,名:100\tchecks=no\n"
    "时钟\t钟\t\t\t\t\tperiod=0\n";

std::unique_ptr<Form> MakeForm() {
  std::string error;
  auto form = Form::FromTable(kTable, nullptr, &error);
  EXPECT_TRUE(form) << error;
  return form;
}

std::string Encode(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

TEST(Toolkit, WorkerWritesArriveInOrderAndTheLastOneStartsTheTimer) {
  auto form = MakeForm();
  // The publish hand-over: labels first, the timer's period as the last write. When the
  // timer ticks, every earlier write must already be visible.
  std::vector<std::string> seenAtTick;
  form->onTimer("钟", [&] {
    form->setTimerPeriod("钟", 0);
    seenAtTick.push_back(form->text("标签_甲"));
    seenAtTick.push_back(form->text("编辑框_乙"));
  });
  std::atomic<bool> done{false};
  StartWorker([&] {
    for (int i = 0; i < 500; ++i) form->setText("标签_甲", "第" + std::to_string(i) + "次");
    form->setText("编辑框_乙", "完成");
    form->setTimerPeriod("钟", 50);
    done = true;
  });
  ASSERT_TRUE(WaitUntil([&] { return !seenAtTick.empty(); }));
  EXPECT_EQ(seenAtTick, (std::vector<std::string>{"第499次", "完成"}));
  EXPECT_TRUE(done);
  EXPECT_EQ(form->timerPeriod("钟"), 0);
}

TEST(Toolkit, WorkerReadsSeeItsOwnEarlierWrites) {
  auto form = MakeForm();
  std::atomic<bool> ok{false};
  std::atomic<bool> finished{false};
  StartWorker([&] {
    EXPECT_FALSE(IsUiThread());
    form->setText("标签_甲", "a\r\nb");
    form->setChecked("单选_二", true);
    const int row = form->insertRow("表", 0);
    form->setCellText("表", row, 1, "行一");
    ok = form->text("标签_甲") == "a\r\nb" && form->isChecked("单选_二") &&
         form->cellText("表", 0, 1) == "行一" && form->rowCount("表") == 1;
    finished = true;
  });
  ASSERT_TRUE(WaitUntil([&] { return finished.load(); }));
  EXPECT_TRUE(ok);
}

TEST(Toolkit, WritesToADestroyedWindowAreDropped) {
  auto form = MakeForm();
  std::atomic<bool> posted{false};
  // The worker's write is queued; the form goes away before the UI thread runs it.
  std::thread([&] {
    form->setText("标签_甲", "too late");
    posted = true;
  }).join();
  ASSERT_TRUE(posted);
  form.reset();
  test::ProcessPendingEvents();  // must not touch the destroyed widgets
  SUCCEED();
}

TEST(Toolkit, WorkersAreCountedUntilTheyFinish) {
  std::atomic<bool> release{false};
  StartWorker([&] {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  StartWorker([] { throw std::runtime_error("a failed job does not end the process"); });
  EXPECT_FALSE(WaitForWorkers(std::chrono::milliseconds(50)));
  release = true;
  EXPECT_TRUE(WaitForWorkers(std::chrono::seconds(5)));
  EXPECT_EQ(RunningWorkers(), 0);
}

TEST(Toolkit, AWaitingWorkerGetsItsAnswerWhileTheUiThreadWaitsForIt) {
  auto form = MakeForm();
  std::string read;
  // The UI thread waits for the worker, the worker waits for a read: the wait keeps
  // processing events, so neither is stuck.
  StartWorker([&] { read = form->text("标签_甲"); });
  EXPECT_TRUE(WaitForWorkers(std::chrono::seconds(5)));
  EXPECT_EQ(read, "原文");
}

TEST(Toolkit, ListRowsInsertMoveDownAndKeepTheirCells) {
  auto form = MakeForm();
  EXPECT_EQ(form->currentRow("表"), -1);
  EXPECT_EQ(form->insertRow("表"), 0);
  form->setCellText("表", 0, 1, "旧");
  EXPECT_EQ(form->insertRow("表", 0), 0);
  form->setCellText("表", 0, 1, "新");
  form->setCellText("表", 0, 2, "hidden value");
  EXPECT_EQ(form->insertRow("表", 99), 2);  // past the end: appended
  EXPECT_EQ(form->rowCount("表"), 3);
  EXPECT_EQ(form->cellText("表", 1, 1), "旧");
  EXPECT_EQ(form->cellText("表", 0, 2), "hidden value");
  EXPECT_EQ(form->cellText("表", 7, 1), "");  // no such row
  EXPECT_FALSE(form->isRowChecked("表", 0));
  form->setRowChecked("表", 1, true);
  EXPECT_TRUE(form->isRowChecked("表", 1));
  form->setCurrentRow("表", 1);
  EXPECT_EQ(form->currentRow("表"), 1);
  form->deleteRow("表", 0);
  EXPECT_EQ(form->rowCount("表"), 2);
  EXPECT_EQ(form->cellText("表", 0, 1), "旧");
  EXPECT_TRUE(form->isRowChecked("表", 0));
  form->setCurrentRow("表", -1);
  EXPECT_EQ(form->currentRow("表"), -1);
  form->deleteAllRows("表");
  EXPECT_EQ(form->rowCount("表"), 0);
  EXPECT_EQ(form->currentRow("表"), -1);
}

TEST(Toolkit, AListWithoutCheckMarksShowsItsFirstColumnText) {
  auto form = MakeForm();
  const int checked = form->insertRow("表");
  const int numbered = form->insertRow("号表");
  form->setCellText("号表", numbered, 0, "18");
  // A check box in a 20-pixel first column would cover the running number.
  EXPECT_TRUE(form->list("表")->topLevelItem(checked)->data(0, Qt::CheckStateRole).isValid());
  EXPECT_FALSE(form->list("号表")->topLevelItem(numbered)->data(0, Qt::CheckStateRole).isValid());
  EXPECT_EQ(form->cellText("号表", numbered, 0), "18");
}

TEST(Toolkit, ListEventsReportTheRowTheUserPointedAt) {
  auto form = MakeForm();
  for (int i = 0; i < 3; ++i) form->setCellText("表", form->insertRow("表"), 1, std::to_string(i));
  std::vector<std::string> events;
  form->onClick("表", [&] { events.push_back("click " + std::to_string(form->currentRow("表"))); });
  form->onDoubleClick(
      "表", [&] { events.push_back("double " + std::to_string(form->currentRow("表"))); });
  form->onRightClick("表",
                     [&] { events.push_back("right " + std::to_string(form->currentRow("表"))); });
  form->onCurrentRowChanged("表",
                            [&](int row) { events.push_back("current " + std::to_string(row)); });
  form->window()->show();
  test::ClickRow(*form, "表", 2);
  test::DoubleClickRow(*form, "表", 2);
  test::RightClickRow(*form, "表", 0);
  EXPECT_EQ(events,
            (std::vector<std::string>{"current 2", "click 2", "double 2", "current 0", "right 0"}));
}

TEST(Toolkit, RadioBoxesCanAllBeUnchecked) {
  auto form = MakeForm();
  form->setChecked("单选_一", true);
  form->setChecked("单选_二", true);
  EXPECT_FALSE(form->isChecked("单选_一"));  // one group
  form->setChecked("单选_二", false);
  EXPECT_FALSE(form->isChecked("单选_一"));
  EXPECT_FALSE(form->isChecked("单选_二"));
  form->setChecked("单选_一", true);
  form->setChecked("单选_二", true);
  EXPECT_FALSE(form->isChecked("单选_一"));  // still exclusive after the unchecking
}

TEST(Toolkit, PicturesDecodeFromBytesAndEmptyBytesClear) {
  auto form = MakeForm();
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::red);
  std::vector<std::pair<std::string, std::string>> pictures;
  for (const char* format : {"PNG", "JPEG", "WEBP"})
    pictures.emplace_back(format, Encode(image, format));
  // Qt writes no GIF; the loading animation is one (animated).
  pictures.emplace_back("GIF", ResourceBytes(":/images/loading.gif"));
  for (const auto& [format, bytes] : pictures) {
    ASSERT_FALSE(bytes.empty()) << format;
    form->setPicture("图", bytes);
    EXPECT_TRUE(form->hasPicture("图")) << format;
    form->setPicture("图", "");
    EXPECT_FALSE(form->hasPicture("图")) << format;
  }
  form->setPicture("图", "not a picture");
  EXPECT_FALSE(form->hasPicture("图"));
}

TEST(Toolkit, DisabledAndHiddenState) {
  auto form = MakeForm();
  int clicks = 0;
  form->onClick("按钮", [&] { ++clicks; });
  form->setEnabled("按钮", false);
  form->click("按钮");
  EXPECT_FALSE(test::ClickButton(*form, "按钮"));
  EXPECT_EQ(clicks, 0);
  form->setEnabled("按钮", true);
  form->click("按钮");
  EXPECT_EQ(clicks, 1);
  form->setVisible("标签_甲", false);
  EXPECT_FALSE(form->isVisible("标签_甲"));
  EXPECT_EQ(form->clientSize("图"), QSize(100, 100));
}

TEST(Toolkit, UnknownNamesReadEmptyAndIgnoreWrites) {
  auto form = MakeForm();
  form->setText("没有", "x");
  EXPECT_EQ(form->text("没有"), "");
  EXPECT_FALSE(form->isChecked("没有"));
  EXPECT_EQ(form->rowCount("没有"), 0);
  EXPECT_EQ(form->insertRow("没有"), -1);
}

TEST(Toolkit, MessageBoxesFromWorkersAreAnsweredInOrder) {
  test::MessageBoxRecorder boxes;
  boxes.answerNext(kAnswerNo);
  auto form = MakeForm();
  std::atomic<int> answer{0};
  StartWorker([&] {
    ShowMessage("请输入正确的视频分享网址", kMessageError);
    answer = ShowMessage("覆盖吗?", kMessageYesNo, "温暖提醒", form->window());
  });
  ASSERT_TRUE(WaitForWorkers(std::chrono::seconds(5)));
  EXPECT_EQ(answer, kAnswerNo);
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[0].text, "请输入正确的视频分享网址");
  EXPECT_EQ(boxes.shown()[0].flags, kMessageError);
  EXPECT_EQ(boxes.shown()[0].title, "");
  EXPECT_FALSE(boxes.shown()[0].owned);
  EXPECT_EQ(boxes.shown()[1].title, "温暖提醒");
  EXPECT_TRUE(boxes.shown()[1].owned);
}

TEST(Toolkit, ClipboardTextFromAnyThread) {
  SetClipboardText("https://v.douyin.com/abc/ 复制此链接");
  std::string read;
  StartWorker([&] { read = ClipboardText(); });
  ASSERT_TRUE(WaitForWorkers(std::chrono::seconds(5)));
  EXPECT_EQ(read, "https://v.douyin.com/abc/ 复制此链接");
}

}  // namespace
}  // namespace shiliu::ui
