// The program's style paints each kind of control from the properties the form builder
// sets, in the theme's colours, whatever the state the control is in.
#include "ui/app_style.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QWidget>

#include "ui/theme.h"

namespace shiliu::ui {
namespace {

// The colour at the centre of `element` drawn for `widget` with `option` on white.
template <typename Draw>
QColor CentreAfter(const QRect& rect, Draw draw) {
  QImage image(rect.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  draw(painter);
  painter.end();
  return image.pixelColor(rect.center());
}

TEST(AppStyle, ButtonsTakeTheColourOfTheirState) {
  const struct {
    const char* name;
    bool subtle;
    QStyle::State state;
    QColor fill;
    QColor caption;
  } cases[] = {
      {"resting", false, QStyle::State_Enabled, theme::Accent(), Qt::white},
      {"hovered", false, QStyle::State_Enabled | QStyle::State_MouseOver, QColor(0xC9, 0x55, 0x4B),
       Qt::white},
      {"pressed", false, QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Sunken,
       QColor(0x9E, 0x36, 0x2E), Qt::white},
      {"disabled", false, QStyle::State_None, QColor(0xD9, 0xB7, 0xB2), QColor(0xF7, 0xEE, 0xEC)},
      {"subtle", true, QStyle::State_Enabled, QColor(0xF3, 0xE6, 0xE2), theme::Accent()},
      {"subtle hovered", true, QStyle::State_Enabled | QStyle::State_MouseOver,
       QColor(0xEB, 0xD3, 0xCD), theme::Accent()},
  };
  AppStyle style;
  QPushButton button;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    button.setProperty("subtle", c.subtle);
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = QRect(0, 0, 40, 20);
    option.state = c.state;
    EXPECT_EQ(CentreAfter(option.rect,
                          [&](QPainter& painter) {
                            style.drawControl(QStyle::CE_PushButtonBevel, &option, &painter,
                                              &button);
                          }),
              c.fill);
    // The caption: a full block drawn as the label, so its centre is the text colour.
    option.text = QString(QChar(0x2588));
    option.palette.setColor(QPalette::ButtonText, Qt::black);
    EXPECT_EQ(CentreAfter(option.rect,
                          [&](QPainter& painter) {
                            style.drawControl(QStyle::CE_PushButtonLabel, &option, &painter,
                                              &button);
                          }),
              c.caption);
  }
}

TEST(AppStyle, FieldsAreWhiteBoxesWhoseEdgeTurnsRedWhileTyping) {
  AppStyle style;
  QLineEdit edit;
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.rect = QRect(0, 0, 60, 24);
  option.lineWidth = 1;
  for (const bool typing : {false, true}) {
    SCOPED_TRACE(typing ? "typing" : "resting");
    option.state = QStyle::State_Enabled | (typing ? QStyle::State_HasFocus : QStyle::State_None);
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &edit);
    painter.end();
    EXPECT_EQ(image.pixelColor(option.rect.center()), theme::Surface());
    EXPECT_EQ(image.pixelColor(option.rect.center().x(), 0),
              typing ? theme::Accent() : theme::Border());
  }
  // The text keeps 4 px beside the border, a field a few characters wide 1 px.
  EXPECT_EQ(style.subElementRect(QStyle::SE_LineEditContents, &option, &edit),
            QRect(5, 1, 50, 22));
  edit.setProperty("compact", true);
  EXPECT_EQ(style.subElementRect(QStyle::SE_LineEditContents, &option, &edit),
            QRect(2, 1, 56, 22));
}

TEST(AppStyle, PolishingSetsUpEachKindOfControlFromItsProperties) {
  AppStyle style;
  QWidget window;

  auto* boxed = new QLabel(QStringLiteral("名字"), &window);
  boxed->setProperty("kind", "label");
  boxed->setGeometry(0, 0, 100, 28);
  auto* title = new QLabel(QStringLiteral("石榴解析"), &window);
  title->setProperty("kind", "transparent-label");
  title->setProperty("tone", "title");
  auto* compact = new QPushButton(QStringLiteral("视频"), &window);
  compact->setProperty("kind", "button");
  compact->setProperty("compact", true);
  auto* shapeBox = new QFrame(&window);
  shapeBox->setProperty("kind", "shape-box");
  for (QWidget* widget : window.findChildren<QWidget*>()) widget->setStyle(&style);
  window.ensurePolished();  // as showing the window does

  // A boxed label draws its frame; its text keeps clear of the border and 4 px beside it.
  EXPECT_EQ(boxed->frameShape(), QFrame::StyledPanel);
  EXPECT_EQ(boxed->contentsRect(), QRect(5, 1, 90, 26));
  EXPECT_EQ(title->palette().color(QPalette::WindowText), theme::Accent());
  EXPECT_EQ(title->font().pixelSize(), 14);
  EXPECT_TRUE(title->font().bold());
  EXPECT_EQ(compact->font().pixelSize(), 11);
  EXPECT_TRUE(compact->testAttribute(Qt::WA_Hover));
  EXPECT_EQ(shapeBox->frameShape(), QFrame::StyledPanel);
  EXPECT_EQ(shapeBox->frameWidth(), 1);
}

}  // namespace
}  // namespace shiliu::ui
