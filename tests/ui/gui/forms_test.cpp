// The three forms against a table transcribed from the window designs: every control with
// its kind, parent, place, size and design-time text, the lists' columns, and the
// states the windows start in.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/gui/gui_actions.h"
#include "ui/form.h"
#include "ui/picture_box.h"
#include "ui/picture_button.h"
#include "ui/theme.h"

namespace shiliu::ui {
namespace {

// Design-time text of the video window's detail label over the wide cover. The test compares it
// byte for byte, CRLF line breaks included.
const char* const WELCOME_V =
    "欢迎使用 视频解析 V6.0 本软件供墨竹轩社群免费使用\r\n\r\n"
    "部分视频无法自动下载,需人工复制地址到浏览器下载\r\n\r\n"
    "自动：视频/封面/音乐,可选是否自动下载\r\n"
    "播放：开启后会自动播放,后面的数字是重复播放次数,可更改";

// The same kind of detail text for the collection window, with its own usage steps.
const char* const WELCOME_C =
    "欢迎使用 视频解析 V6.0 本软件供墨竹轩社群免费使用\r\n\r\n"
    "抖音合集网址获取方法：\r\n"
    "1、打开手机抖音进入博主的主页找到并打开合集\r\n"
    "2、点击右上角分享图标，获取合集网址\r\n"
    "3、再到本软件上点击合集解析\r\n\r\n"
    "注：合集一般集数较多，分析及下载都相对较慢\r\n\r\n"
    "左边合集列表：\r\n"
    "左单击看详细，左双击播放，右单击下载";

// One designed control. The fields are the window key it belongs to, the kind as the form table
// writes it, its name, its parent's name (empty for the window itself), its place and size
// relative to that parent, and its design-time text.
struct Expected {
  const char* window;
  const char* kind;
  const char* name;
  const char* parent;
  int left, top, width, height;
  const char* text;
};

// kind, name, parent, place, size and text of every control, in form order.
const Expected kControls[] = {
    {"VideoWindow", "透明标签", "透明标签_连接", "", 154, 13, 174, 32,
     "视频解析（公众号：墨竹轩）"},
    {"VideoWindow", "超级按钮", "超级按钮_主页", "", 633, 22, 50, 15, "主页"},
    {"VideoWindow", "图片框", "图片框_加载", "", 267, 164, 237, 143, ""},
    {"VideoWindow", "超级按钮", "超级按钮5", "", 698, 22, 50, 15, "合集"},
    {"VideoWindow", "客户", "客户1", "", 315, 456, 26, 26, ""},
    {"VideoWindow", "超级按钮", "超级按钮_CK", "", 185, 460, 47, 20, "Cookie"},
    {"VideoWindow", "组合框", "组合框_清晰度", "", 345, 460, 72, 20, "最高"},
    {"VideoWindow", "组合框", "组合框_编码", "", 421, 460, 60, 20, "AVC"},
    {"VideoWindow", "透明标签", "透明标签4", "", 585, 460, 48, 20, "自动操作"},
    {"VideoWindow", "图片框", "图片框_横封面", "", 267, 108, 355, 200, ""},
    {"VideoWindow", "透明标签", "透明标签_横详细", "图片框_横封面", 8, 6, 339, 188, WELCOME_V},
    {"VideoWindow", "选择框", "选择框_音频", "", 737, 460, 44, 20, "音乐"},
    {"VideoWindow", "选择框", "选择框_封面", "", 689, 460, 44, 20, "封面"},
    {"VideoWindow", "选择框", "选择框_弹幕", "", 489, 460, 44, 20, "弹幕"},
    {"VideoWindow", "选择框", "选择框_字幕", "", 537, 460, 44, 20, "字幕"},
    {"VideoWindow", "外形框", "外形框2", "", 267, 418, 355, 30, ""},
    {"VideoWindow", "超级按钮", "超级按钮8", "外形框2", 335, 0, 20, 30, "下"},
    {"VideoWindow", "图片框", "图片框6", "外形框2", 5, 5, 20, 20, ""},
    {"VideoWindow", "透明标签", "透明标签_音频", "外形框2", 31, 2, 270, 20, ""},
    {"VideoWindow", "超级按钮", "超级按钮1", "外形框2", 309, 0, 20, 30, "复"},
    {"VideoWindow", "单选框", "单选框_本地1", "", 133, 460, 44, 20, "抖音"},
    {"VideoWindow", "单选框", "单选框_接口3", "", 81, 460, 44, 20, "B站"},
    {"VideoWindow", "透明标签", "透明标签3", "", 17, 460, 56, 20, "解析线路"},
    {"VideoWindow", "时钟", "时钟_实时", "", 0, 0, 0, 0, ""},
    {"VideoWindow", "图片框", "图片框_LOGO", "", 15, 15, 28, 28, ""},
    {"VideoWindow", "选择框", "选择框_视频", "", 641, 460, 44, 20, "视频"},
    {"VideoWindow", "选择框", "选择框_播放", "", 785, 460, 44, 20, "播放"},
    {"VideoWindow", "编辑框", "编辑框1_播放次", "", 833, 460, 20, 20, "5"},
    {"VideoWindow", "超级列表框", "超级列表框1", "", 17, 108, 240, 340, ""},
    {"VideoWindow", "图形按钮", "图形按钮_小化", "", 801, 22, 14, 14, ""},
    {"VideoWindow", "图形按钮", "图形按钮_关闭", "", 839, 22, 14, 14, ""},
    {"VideoWindow", "透明标签", "透明标签_鸡汤", "", 316, 13, 301, 32,
     "学习不是因为缺少时间，而是缺少努力"},
    {"VideoWindow", "标签", "标签_解析", "", 17, 58, 482, 40,
     " 支持: / 抖音 / 抖音合集 / 哗哩 / 一键解析"},
    {"VideoWindow", "时钟", "时钟_解析", "", 0, 0, 0, 0, ""},
    {"VideoWindow", "超级按钮", "超级按钮_解析", "", 500, 58, 122, 40, "一 键 解 析"},
    {"VideoWindow", "透明标签", "透明标签2", "", 48, 13, 98, 32, "石榴解析 V6.0"},
    {"VideoWindow", "外形框", "外形框6", "", 267, 313, 355, 30, ""},
    {"VideoWindow", "透明标签", "透明标签_标题", "外形框6", 31, 2, 298, 26, ""},
    {"VideoWindow", "图片框", "图片框3", "外形框6", 5, 5, 20, 20, ""},
    {"VideoWindow", "超级按钮", "超级按钮2", "外形框6", 335, 0, 20, 30, "复"},
    {"VideoWindow", "外形框", "外形框4", "", 267, 348, 355, 30, ""},
    {"VideoWindow", "超级按钮", "超级按钮6", "外形框4", 335, 0, 20, 30, "下"},
    {"VideoWindow", "图片框", "图片框4", "外形框4", 5, 5, 20, 20, ""},
    {"VideoWindow", "透明标签", "透明标签_封面", "外形框4", 31, 6, 270, 20, ""},
    {"VideoWindow", "超级按钮", "超级按钮3", "外形框4", 309, 0, 20, 30, "复"},
    {"VideoWindow", "外形框", "外形框3", "", 267, 383, 355, 30, ""},
    {"VideoWindow", "超级按钮", "超级按钮7", "外形框3", 335, 0, 20, 30, "下"},
    {"VideoWindow", "图片框", "图片框5", "外形框3", 5, 5, 20, 20, ""},
    {"VideoWindow", "透明标签", "透明标签_视频", "外形框3", 31, 6, 270, 20, ""},
    {"VideoWindow", "超级按钮", "超级按钮4", "外形框3", 309, 0, 20, 30, "复"},
    {"VideoWindow", "图片框", "图片框_封面", "", 633, 58, 220, 390, ""},
    {"VideoWindow", "透明标签", "透明标签_详细", "图片框_封面", 8, 8, 204, 374, ""},
    {"CollectionWindow", "超级按钮", "超级按钮_主页", "", 824, 22, 50, 15, "主页"},
    {"CollectionWindow", "超级按钮", "超级按钮5", "", 896, 22, 50, 15, "视频"},
    {"CollectionWindow", "图片框", "图片框_加载", "", 429, 267, 297, 180, ""},
    {"CollectionWindow", "通用对话框", "通用对话框1", "", 0, 0, 0, 0, ""},
    {"CollectionWindow", "超级按钮", "超级按钮_导入", "", 665, 624, 70, 40, "导入合集"},
    {"CollectionWindow", "超级按钮", "超级按钮_导出", "", 586, 624, 70, 40, "导出所选"},
    {"CollectionWindow", "时钟", "时钟_实时", "", 0, 0, 0, 0, ""},
    {"CollectionWindow", "图形按钮", "图形按钮_小化", "", 1004, 22, 14, 14, ""},
    {"CollectionWindow", "超级按钮", "超级按钮_全部", "", 984, 624, 70, 40, "下载全部"},
    {"CollectionWindow", "超级按钮", "超级按钮_音频", "", 902, 624, 70, 40, "下载音频"},
    {"CollectionWindow", "超级按钮", "超级按钮_封面", "", 823, 624, 70, 40, "下载封面"},
    {"CollectionWindow", "超级按钮", "超级按钮_视频", "", 744, 624, 70, 40, "下载视频"},
    {"CollectionWindow", "超级按钮", "超级按钮_反选", "", 507, 624, 70, 40, "反选"},
    {"CollectionWindow", "超级按钮", "超级按钮_全选", "", 428, 624, 70, 40, "全选"},
    {"CollectionWindow", "透明标签", "透明标签_集数", "", 538, 190, 172, 20, "更新至第 XX 集"},
    {"CollectionWindow", "选择框", "选择框_弹幕", "", 716, 190, 44, 20, "弹幕"},
    {"CollectionWindow", "选择框", "选择框_字幕", "", 764, 190, 44, 20, "字幕"},
    {"CollectionWindow", "透明标签", "透明标签_作者", "", 538, 166, 270, 20, "VELM"},
    {"CollectionWindow", "透明标签", "透明标签_合集标题", "", 538, 119, 270, 45, "合集标题"},
    {"CollectionWindow", "标签", "标签_解析", "", 428, 58, 308, 40, " 支持: 抖音合集"},
    {"CollectionWindow", "超级按钮", "超级按钮_解析", "", 736, 58, 82, 40, "合集解析"},
    {"CollectionWindow", "图片框", "图片框_横封面", "", 428, 228, 390, 220, ""},
    {"CollectionWindow", "透明标签", "透明标签_横详细", "图片框_横封面", 9, 8, 372, 204, WELCOME_C},
    {"CollectionWindow", "外形框", "外形框2", "", 428, 583, 626, 30, ""},
    {"CollectionWindow", "图片框", "图片框6", "外形框2", 5, 5, 20, 20, ""},
    {"CollectionWindow", "透明标签", "透明标签_音频", "外形框2", 31, 2, 573, 20, ""},
    {"CollectionWindow", "超级按钮", "超级按钮1", "外形框2", 607, 0, 20, 30, "复"},
    {"CollectionWindow", "外形框", "外形框6", "", 428, 463, 626, 30, ""},
    {"CollectionWindow", "透明标签", "透明标签_标题", "外形框6", 31, 2, 573, 26, ""},
    {"CollectionWindow", "图片框", "图片框3", "外形框6", 5, 5, 20, 20, ""},
    {"CollectionWindow", "超级按钮", "超级按钮2", "外形框6", 607, 0, 20, 30, "复"},
    {"CollectionWindow", "外形框", "外形框4", "", 428, 503, 626, 30, ""},
    {"CollectionWindow", "图片框", "图片框4", "外形框4", 5, 5, 20, 20, ""},
    {"CollectionWindow", "透明标签", "透明标签_封面", "外形框4", 31, 6, 573, 20, ""},
    {"CollectionWindow", "超级按钮", "超级按钮3", "外形框4", 607, 0, 20, 30, "复"},
    {"CollectionWindow", "外形框", "外形框3", "", 428, 543, 626, 30, ""},
    {"CollectionWindow", "图片框", "图片框5", "外形框3", 5, 5, 20, 20, ""},
    {"CollectionWindow", "透明标签", "透明标签_视频", "外形框3", 31, 6, 573, 20, ""},
    {"CollectionWindow", "超级按钮", "超级按钮4", "外形框3", 607, 0, 20, 30, "复"},
    {"CollectionWindow", "图片框", "图片框_封面", "", 834, 58, 220, 390, ""},
    {"CollectionWindow", "透明标签", "透明标签_详细", "图片框_封面", 8, 8, 204, 374, ""},
    {"CollectionWindow", "图形按钮", "图形按钮_关闭", "", 1040, 22, 14, 14, ""},
    {"CollectionWindow", "透明标签", "透明标签_鸡汤", "", 428, 13, 266, 32,
     "学习不是因为缺少时间，而是缺少努力"},
    {"CollectionWindow", "透明标签", "透明标签2", "", 60, 15, 98, 32, "石榴解析 V6.0"},
    {"CollectionWindow", "图片框", "图片框_LOGO", "", 24, 15, 28, 28, ""},
    {"CollectionWindow", "透明标签", "透明标签_连接", "", 162, 15, 214, 32,
     "合集解析（公众号：墨竹轩）"},
    {"CollectionWindow", "超级列表框", "超级列表框1", "", 24, 58, 388, 606, ""},
    {"CollectionWindow", "图片框", "图片框_合集封面", "", 428, 113, 100, 100, ""},
    {"BloggerWindow", "超级按钮", "超级按钮_关闭", "", 869, 578, 60, 30, "关闭封面"},
    {"BloggerWindow", "选择框", "选择框_音频", "", 798, 613, 48, 30, "音频"},
    {"BloggerWindow", "选择框", "选择框_封面", "", 747, 613, 48, 30, "封面"},
    {"BloggerWindow", "选择框", "选择框_视频", "", 696, 613, 48, 30, "视频"},
    {"BloggerWindow", "图片框", "图片框_横封面", "", 16, 90, 480, 270, ""},
    {"BloggerWindow", "标签", "标签_当前", "", 798, 578, 68, 30, "当前 1 页"},
    {"BloggerWindow", "外形框", "外形框1", "", 824, 158, 388, 412, ""},
    {"BloggerWindow", "超级列表框", "超级列表框_作品", "外形框1", 2, 2, 410, 406, ""},
    {"BloggerWindow", "时钟", "时钟1", "", 0, 0, 0, 0, ""},
    {"BloggerWindow", "编辑框", "编辑框_页", "", 729, 582, 28, 24, "5"},
    {"BloggerWindow", "标签", "标签1", "", 696, 578, 99, 30, " 翻滚         页"},
    {"BloggerWindow", "标签", "标签_简介", "", 928, 130, 284, 20, "简介"},
    {"BloggerWindow", "标签", "标签_uid", "", 1117, 106, 95, 20, "uid"},
    {"BloggerWindow", "标签", "标签_粉丝", "", 928, 106, 95, 20, "粉丝"},
    {"BloggerWindow", "标签", "标签_IP属地", "", 1028, 106, 84, 20, "iP属地"},
    {"BloggerWindow", "标签", "标签_获赞", "", 1117, 82, 95, 20, "获赞"},
    {"BloggerWindow", "标签", "标签_关注", "", 928, 82, 95, 20, "关注"},
    {"BloggerWindow", "标签", "标签_作品", "", 1028, 82, 84, 20, "作品"},
    {"BloggerWindow", "标签", "标签_作者", "", 928, 50, 284, 28, "名字"},
    {"BloggerWindow", "图片框", "图片框_头像", "", 824, 50, 100, 100, ""},
    {"BloggerWindow", "超级按钮", "超级按钮_粘贴", "", 624, 50, 50, 30, "粘贴"},
    {"BloggerWindow", "超级按钮", "超级按钮_访问", "", 680, 50, 50, 30, "访问"},
    {"BloggerWindow", "标签", "标签_提示", "", 976, 578, 236, 65, "系统启动准备就绪"},
    {"BloggerWindow", "超级按钮", "超级按钮_主页", "", 976, 16, 50, 15, "视频"},
    {"BloggerWindow", "超级按钮", "超级按钮5", "", 1041, 16, 50, 15, "合集"},
    {"BloggerWindow", "超级按钮", "超级按钮_全部", "", 849, 613, 80, 30, "下载所选"},
    {"BloggerWindow", "超级按钮", "超级按钮_全选", "", 932, 578, 40, 30, "全选"},
    {"BloggerWindow", "超级按钮", "超级按钮_反选", "", 932, 613, 40, 30, "反选"},
    {"BloggerWindow", "外形框", "外形框2", "", 356, 613, 335, 30, ""},
    {"BloggerWindow", "超级按钮", "超级按钮8", "外形框2", 315, 0, 20, 30, "下"},
    {"BloggerWindow", "图片框", "图片框6", "外形框2", 5, 5, 20, 20, ""},
    {"BloggerWindow", "透明标签", "透明标签_音频", "外形框2", 31, 2, 250, 20, ""},
    {"BloggerWindow", "超级按钮", "超级按钮1", "外形框2", 293, 0, 20, 30, "复"},
    {"BloggerWindow", "外形框", "外形框6", "", 16, 578, 335, 30, ""},
    {"BloggerWindow", "透明标签", "透明标签_标题", "外形框6", 31, 2, 278, 26, ""},
    {"BloggerWindow", "图片框", "图片框3", "外形框6", 5, 5, 20, 20, ""},
    {"BloggerWindow", "超级按钮", "超级按钮2", "外形框6", 315, 0, 20, 30, "复"},
    {"BloggerWindow", "外形框", "外形框4", "", 16, 613, 335, 30, ""},
    {"BloggerWindow", "超级按钮", "超级按钮6", "外形框4", 315, 0, 20, 30, "下"},
    {"BloggerWindow", "图片框", "图片框4", "外形框4", 5, 5, 20, 20, ""},
    {"BloggerWindow", "透明标签", "透明标签_封面", "外形框4", 31, 6, 250, 20, ""},
    {"BloggerWindow", "超级按钮", "超级按钮3", "外形框4", 293, 0, 20, 30, "复"},
    {"BloggerWindow", "外形框", "外形框3", "", 356, 578, 335, 30, ""},
    {"BloggerWindow", "超级按钮", "超级按钮7", "外形框3", 315, 0, 20, 30, "下"},
    {"BloggerWindow", "图片框", "图片框5", "外形框3", 5, 5, 20, 20, ""},
    {"BloggerWindow", "透明标签", "透明标签_视频", "外形框3", 31, 6, 250, 20, ""},
    {"BloggerWindow", "超级按钮", "超级按钮4", "外形框3", 293, 0, 20, 30, "复"},
    {"BloggerWindow", "超级按钮", "超级按钮_解析", "", 736, 50, 82, 30, "一键解析"},
    {"BloggerWindow", "编辑框", "编辑框_地址", "", 16, 50, 608, 30,
     "支持:  抖音 / 请输入 博主的 主页链接"},
    {"BloggerWindow", "图形按钮", "图形按钮_小化", "", 1153, 17, 14, 14, ""},
    {"BloggerWindow", "图形按钮", "图形按钮_关闭", "", 1197, 17, 14, 14, ""},
    {"BloggerWindow", "透明标签", "透明标签_鸡汤", "", 481, 8, 266, 32,
     "学习不是因为缺少时间，而是缺少努力"},
    {"BloggerWindow", "透明标签", "透明标签2", "", 57, 10, 98, 32, "石榴解析 V6.0"},
    {"BloggerWindow", "图片框", "图片框_LOGO", "", 21, 10, 28, 28, ""},
    {"BloggerWindow", "透明标签", "透明标签_连接", "", 159, 10, 185, 32,
     "博主解析 (公众号：墨竹轩)"},
    {"BloggerWindow", "图片框", "图片框_封面", "", 546, 90, 270, 480, ""},
    {"BloggerWindow", "外形框", "外形框_浏览", "", 16, 90, 800, 480, ""},
};

// One window: its key, its form resource in the Qt resource system, its title and its fixed client
// size.
struct WindowCase {
  const char* key;
  const char* resource;
  const char* title;
  int width, height;
};

// The window list that drives the title, control and check-box tests. Its keys match the window
// field of kControls.
const WindowCase kWindows[] = {
    {"VideoWindow", ":/forms/video_window.form", "青蚨视频解析", 869, 490},
    {"CollectionWindow", ":/forms/collection_window.form", "青蚨合集解析", 1080, 688},
    {"BloggerWindow", ":/forms/blogger_window.form", "青蚨博主解析", 1229, 658},
};

// Returns null when the resource fails to load, after recording a non-fatal failure with the
// loader's error text. Callers ASSERT on the result before using it.
std::unique_ptr<Form> Load(const char* resource) {
  std::string error;
  auto form = Form::FromResource(resource, nullptr, &error);
  EXPECT_TRUE(form) << resource << ": " << error;
  return form;
}

// Maps a kind name to the Qt class the form is expected to build. Both label kinds must be QLabels
// that don't fill their background. They are told apart only by the "kind" property
// "transparent-label", so a plain 标签 fails if it carries that property.
bool HasKind(QObject* object, const std::string& kind) {
  if (kind == "超级按钮") return qobject_cast<QPushButton*>(object) != nullptr;
  if (kind == "图形按钮") return qobject_cast<PictureButton*>(object) != nullptr;
  if (kind == "标签" || kind == "透明标签") {
    auto* label = qobject_cast<QLabel*>(object);
    const bool transparent = label != nullptr && label->property("kind") == "transparent-label";
    return label != nullptr && !label->autoFillBackground() && transparent == (kind == "透明标签");
  }
  if (kind == "图片框") return qobject_cast<PictureBox*>(object) != nullptr;
  if (kind == "外形框") return qobject_cast<QFrame*>(object) != nullptr;
  if (kind == "选择框") return qobject_cast<QCheckBox*>(object) != nullptr;
  if (kind == "单选框") return qobject_cast<QRadioButton*>(object) != nullptr;
  if (kind == "编辑框") return qobject_cast<QLineEdit*>(object) != nullptr;
  if (kind == "超级列表框") return qobject_cast<QTreeWidget*>(object) != nullptr;
  if (kind == "组合框") return qobject_cast<QComboBox*>(object) != nullptr;
  // Timers are QObjects, not widgets, so EveryControlHasItsKindParentPlaceAndText passes
  // form->timer for them.
  if (kind == "时钟") return qobject_cast<QTimer*>(object) != nullptr;
  // Any other kind, such as 客户 or 通用对话框, passes only when the form built neither a widget nor a
  // timer for it.
  return object == nullptr;  // dialogs and network clients have no widget
}

// Sends a left press and release straight to the widget, without the window system, at a point in
// the widget's own coordinates. The release carries no held buttons, as a real one would.
void ClickAt(QWidget* widget, QPoint at) {
  const QPointF local(at);
  const QPointF global(widget->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
}

// For each window the form's text under the window key is its title. Equal minimum and maximum
// sizes mean the user can't resize it, and the window has no system frame.
TEST(Forms, WindowsHaveTheirTitlesAndFixedClientSizes) {
  for (const auto& window : kWindows) {
    auto form = Load(window.resource);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->text(window.key), window.title);
    EXPECT_EQ(form->window()->size(), QSize(window.width, window.height)) << window.key;
    EXPECT_EQ(form->window()->minimumSize(), form->window()->maximumSize()) << window.key;
    EXPECT_TRUE(form->window()->windowFlags() & Qt::FramelessWindowHint);
  }
}

// Checks every designed row of a window for existence, kind, parent, geometry and text. It then
// compares name sets, so a control the table adds beyond the design, or leaves out, also fails.
TEST(Forms, EveryControlHasItsKindParentPlaceAndText) {
  for (const auto& window : kWindows) {
    auto form = Load(window.resource);
    ASSERT_TRUE(form);
    std::set<std::string> expectedNames;
    for (const auto& c : kControls) {
      if (std::string(c.window) != window.key) continue;
      SCOPED_TRACE(std::string(window.key) + " " + c.name);
      expectedNames.insert(c.name);
      // ASSERT stops this window at the first missing control, because the lookups below would
      // have nothing to read.
      ASSERT_TRUE(form->has(c.name));
      QWidget* widget = form->widget(c.name);
      QObject* object = widget != nullptr ? static_cast<QObject*>(widget) : form->timer(c.name);
      EXPECT_TRUE(HasKind(object, c.kind)) << c.kind;
      // Controls without a widget (timers, dialogs, clients) have no parent, place or text to
      // check.
      if (widget == nullptr) continue;
      QWidget* parent = std::string(c.parent).empty() ? form->window() : form->widget(c.parent);
      EXPECT_EQ(widget->parentWidget(), parent);
      // A control in a box is kept within the box.
      QRect expected(c.left, c.top, c.width, c.height);
      // A child is clipped to its box. In BloggerWindow, 超级列表框_作品 at (2,2) sized 410x406 sits in a
      // 388x412 box, so it is expected at (2,2) sized 386x406.
      if (parent != form->window()) expected = expected.intersected(parent->rect());
      EXPECT_EQ(widget->geometry(), expected);
      EXPECT_EQ(form->text(c.name), c.text);
    }
    std::set<std::string> builtNames;
    // The names come from the parsed table, so a row the table holds but the design lacks shows up
    // in the set comparison.
    for (const auto& control : form->table().controls) builtNames.insert(control.name);
    EXPECT_EQ(builtNames, expectedNames) << "controls beyond or missing from the design";
  }
}

// One list: the form resource, the list's name, and its columns in order as header and width
// pairs.
struct ColumnCase {
  const char* resource;
  const char* list;
  std::vector<std::pair<std::string, int>> columns;  // header, width
};

// A width of 0 in the design means the column exists but is hidden. Only shown columns have their
// width checked.
TEST(Forms, ListsHaveTheirColumnsWithZeroWidthColumnsHidden) {
  const ColumnCase cases[] = {
      {":/forms/video_window.form",
       "超级列表框1",
       {{"i", 20}, {"标题", 220}, {"封面", 0}, {"视频", 0}, {"音频", 0}, {"原连", 0}, {"横竖", 0}}},
      {":/forms/collection_window.form",
       "超级列表框1",
       {{"i", 20},
        {"集数", 30},
        {"标题", 220},
        {"封面", 0},
        {"视频", 0},
        {"音频", 0},
        {"状态", 80},  // wide enough for a running download's "视频 100%"
        {"横竖", 20}}},
      {":/forms/blogger_window.form",
       "超级列表框_作品",
       {{"i", 20},
        {"行", 38},
        {"标题", 255},
        {"封面", 0},
        {"视频", 0},
        {"音频", 0},
        {"状态", 80},
        {"横竖屏", 0}}},
  };
  for (const auto& c : cases) {
    auto form = Load(c.resource);
    ASSERT_TRUE(form);
    QTreeWidget* list = form->list(c.list);
    ASSERT_NE(list, nullptr) << c.list;
    // The column count must match exactly, so a missing or extra column fails here before the
    // per-column checks.
    ASSERT_EQ(list->columnCount(), static_cast<int>(c.columns.size()));
    for (int i = 0; i < list->columnCount(); ++i) {
      const auto& [header, width] = c.columns[static_cast<size_t>(i)];
      SCOPED_TRACE(header);
      EXPECT_EQ(list->headerItem()->text(i).toStdString(), header);
      EXPECT_EQ(list->isColumnHidden(i), width == 0);
      if (width > 0) {
        EXPECT_EQ(list->columnWidth(i), width);
      }
    }
  }
  // The status column in the blogger works list must have a right-aligned header.
  auto blogger = Load(":/forms/blogger_window.form");
  // The 0-based index of "状态" among the blogger list's columns above.
  const int status = 6;
  EXPECT_TRUE(blogger->list("超级列表框_作品")->headerItem()->textAlignment(status) &
              Qt::AlignRight);
}

// The forms are loaded without being shown, and their initial states come from the resources.
TEST(Forms, StartStatesOfTimersAndControls) {
  auto video = Load(":/forms/video_window.form");
  auto collection = Load(":/forms/collection_window.form");
  auto blogger = Load(":/forms/blogger_window.form");
  // The two clocks named 时钟_实时 start with a 1000 ms period. Every other clock checked starts with
  // period 0.
  EXPECT_EQ(video->timerPeriod("时钟_实时"), 1000);
  EXPECT_EQ(video->timerPeriod("时钟_解析"), 0);
  EXPECT_EQ(collection->timerPeriod("时钟_实时"), 1000);
  EXPECT_EQ(blogger->timerPeriod("时钟1"), 0);
  // The loading pictures start hidden, and the blogger window's parse button starts disabled.
  EXPECT_FALSE(video->isVisible("图片框_加载"));
  EXPECT_FALSE(collection->isVisible("图片框_加载"));
  EXPECT_FALSE(blogger->isEnabled("超级按钮_解析"));
  // The cover boxes lie over the browser area and stay hidden until a work is shown.
  EXPECT_FALSE(blogger->isVisible("图片框_封面"));
  EXPECT_FALSE(blogger->isVisible("图片框_横封面"));
  EXPECT_TRUE(blogger->isVisible("外形框_浏览"));
  // Index 3 follows table order: in CollectionWindow the dialog comes after 超级按钮_主页, 超级按钮5 and
  // 图片框_加载. The dialog has no widget, so its title, file name, filter and extension are read as
  // properties of the table row.
  const auto dialog = collection->table().controls[3];
  EXPECT_EQ(dialog.name, "通用对话框1");
  EXPECT_EQ(dialog.property("title"), "导入合集 数据.ini");
  EXPECT_EQ(dialog.property("filename"), "数据.ini");
  EXPECT_EQ(dialog.property("filter"), "数据文本（*.ini）|*.ini");
  EXPECT_EQ(dialog.property("ext"), "*.ini");
}

TEST(Forms, ComboBoxesOfferTheirItemsAndTellTheUsersChoice) {
  auto video = Load(":/forms/video_window.form");
  ASSERT_TRUE(video);
  video->window()->show();
  // Reads a combo box's items in order, from the widget the form built for the name.
  auto items = [&video](const char* name) {
    std::vector<std::string> texts;
    auto* box = qobject_cast<QComboBox*>(video->widget(name));
    for (int i = 0; i < box->count(); ++i) texts.push_back(box->itemText(i).toStdString());
    return texts;
  };
  EXPECT_EQ(items("组合框_清晰度"),
            (std::vector<std::string>{"最高", "4K", "1080P", "720P", "480P"}));
  EXPECT_EQ(items("组合框_编码"), (std::vector<std::string>{"AVC", "HEVC", "AV1"}));

  std::vector<std::string> chosen;
  // The callback records each choice reported for the quality box. Only a user's choice should
  // reach it.
  video->onItemChosen("组合框_清晰度",
                      [&chosen](const std::string& text) { chosen.push_back(text); });
  video->setText("组合框_清晰度", "720P");
  EXPECT_EQ(video->text("组合框_清晰度"), "720P");
  // "8K" is not an item, so the write is ignored and the box still shows "720P".
  video->setText("组合框_清晰度", "8K");  // not an item: the box keeps what it shows
  EXPECT_EQ(video->text("组合框_清晰度"), "720P");
  EXPECT_TRUE(chosen.empty()) << "a write is no choice of the user's";
  // The simulated user choice changes the text and fires the callback once. Choosing an item that
  // doesn't exist returns false.
  ASSERT_TRUE(test::ChooseItem(*video, "组合框_清晰度", "1080P"));
  EXPECT_EQ(video->text("组合框_清晰度"), "1080P");
  EXPECT_EQ(chosen, std::vector<std::string>{"1080P"});
  EXPECT_FALSE(test::ChooseItem(*video, "组合框_清晰度", "8K"));
}

// Earlier rows of a form are stacked above later ones, so childAt at a shared point finds the
// earlier control.
TEST(Forms, EarlierControlsLieAboveLaterOnes) {
  auto video = Load(":/forms/video_window.form");
  // The loading picture starts hidden and has to be shown before it can be hit.
  video->setVisible("图片框_加载", true);
  QWidget* window = video->window();
  // The loading picture sits on the wide cover box and must be seen over it.
  const QPoint inBoth = video->widget("图片框_加载")->geometry().center();
  // Its centre (385,235) lies inside 图片框_横封面 (267,108 to 621,307), which comes later in the table.
  EXPECT_EQ(window->childAt(inBoth), video->widget("图片框_加载"));

  // In the blogger window, 图片框_横封面 is an early row and 外形框_浏览 the last. The browser box covers the
  // cover's centre (256,225).
  auto blogger = Load(":/forms/blogger_window.form");
  blogger->setVisible("图片框_横封面", true);
  const QPoint overBrowser = blogger->widget("图片框_横封面")->geometry().center();
  // The hit may be a child widget inside the picture box, so being an ancestor of the hit also
  // counts.
  QWidget* hit = blogger->window()->childAt(overBrowser);
  EXPECT_TRUE(hit == blogger->widget("图片框_横封面") ||
              blogger->widget("图片框_横封面")->isAncestorOf(hit));
}

// Check and radio boxes answer for their whole form place, both to assistive tools (which
// read the accessible rectangle) and to a click anywhere in it, with the program's look
// applied; the style alone would shrink them to indicator and caption.
TEST(Forms, CheckAndRadioBoxesTakeTheirWholeFormPlace) {
  // theme::Apply changes the application-wide style and palette, so both are saved here and
  // restored at the end for the tests that follow.
  const QString previousStyle = QApplication::style()->name();
  const QPalette previousPalette = QApplication::palette();
  theme::Apply(*qApp);
  for (const auto& window : kWindows) {
    auto form = Load(window.resource);
    ASSERT_TRUE(form);
    form->window()->show();
    for (const auto& c : kControls) {
      const std::string kind = c.kind;
      // Only check boxes and radio boxes of the current window are checked. All of them sit
      // directly on the window, so their design place is in window coordinates.
      if (std::string(c.window) != window.key || (kind != "选择框" && kind != "单选框")) continue;
      SCOPED_TRACE(std::string(window.key) + " " + c.name);
      auto* box = qobject_cast<QAbstractButton*>(form->widget(c.name));
      ASSERT_NE(box, nullptr);
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
      ASSERT_NE(accessible, nullptr);
      // The expected accessible rectangle is the design place mapped from the window to global
      // coordinates, with the design size.
      const QRect place(form->window()->mapToGlobal(QPoint(c.left, c.top)), QSize(c.width, c.height));
      EXPECT_EQ(accessible->rect(), place);
      // A click in the far corner of the place, away from indicator and caption.
      const bool before = box->isChecked();
      // Clicks the bottom-right pixel of the place: (43,19) for a 44x20 box, away from indicator
      // and caption.
      ClickAt(box, QPoint(c.width - 1, c.height - 1));
      // A check box flips its state. A radio box only ever becomes checked, since clicking a
      // checked one leaves it checked.
      if (kind == "选择框")
        EXPECT_NE(box->isChecked(), before);
      else
        EXPECT_TRUE(box->isChecked());
    }
  }
  // The style is restored by its saved name, then the palette, because applying a style can reset
  // the palette.
  QApplication::setStyle(previousStyle);
  QApplication::setPalette(previousPalette);
}

}  // namespace
}  // namespace shiliu::ui
