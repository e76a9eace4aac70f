#include "ui/form_builder.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <vector>

#include "ui/form_boxes.h"
#include "ui/picture_box.h"
#include "ui/picture_button.h"
#include "ui/resource_bytes.h"

namespace shiliu::ui {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Controls up to this height get the smaller caption font.
constexpr int kCompactHeight = 21;

QWidget* MakeLabel(const ControlSpec& entry, QWidget* parent, bool transparent) {
  auto* label = new QLabel(parent);
  label->setProperty("kind", transparent ? "transparent-label" : "label");
  label->setTextFormat(Qt::PlainText);
  // Tall labels hold several lines and start at the top; short ones are one line,
  // centred in their height.
  const bool multiLine = entry.height >= 40;
  label->setWordWrap(multiLine);
  label->setAlignment(Qt::AlignLeft | (entry.height > 45 ? Qt::AlignTop : Qt::AlignVCenter));
  const std::string tone = entry.property("tone");
  if (!tone.empty()) label->setProperty("tone", Q(tone));
  label->setProperty("rawText", Q(entry.text));
  label->setText(DisplayText(entry.text));
  return label;
}

QWidget* MakeList(const ControlSpec& entry, QWidget* parent) {
  auto* list = new QTreeWidget(parent);
  list->setProperty("kind", "list");
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setAlternatingRowColors(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  list->header()->setStretchLastSection(false);
  list->header()->setSectionsMovable(false);
  list->header()->setMinimumSectionSize(0);
  // A list whose rows carry no check mark (checks=no) shows column 0's text instead.
  list->setProperty(kRowChecksProperty, entry.property("checks", "yes") != "no");
  const auto columns = entry.columns();
  QStringList headers;
  for (const auto& column : columns) headers << Q(column.header);
  list->setColumnCount(static_cast<int>(columns.size()));
  list->setHeaderLabels(headers);
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    const auto& column = columns[static_cast<size_t>(i)];
    list->setColumnWidth(i, column.width);
    // A zero-width column keeps data out of sight.
    list->setColumnHidden(i, column.width == 0);
    list->headerItem()->setTextAlignment(
        i, (column.alignment == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  }
  return list;
}

// A drop-down list of the texts of the "items" property, separated by "|"; the control's
// text, when it is one of them, is the one shown first.
QWidget* MakeComboBox(const ControlSpec& entry, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setProperty("kind", "combo-box");
  box->setProperty("compact", entry.height <= kCompactHeight);
  box->addItems(Q(entry.property("items")).split(QLatin1Char('|'), Qt::SkipEmptyParts));
  const int shown = box->findText(Q(entry.text));
  if (shown >= 0) box->setCurrentIndex(shown);
  box->setCursor(Qt::PointingHandCursor);
  box->setFocusPolicy(Qt::NoFocus);
  return box;
}

// Columns that fit the list's width but for its thin border need no scroll bar.
void FitHorizontalScrollBar(QTreeWidget* list) {
  int visibleWidth = 0;
  for (int i = 0; i < list->columnCount(); ++i)
    if (!list->isColumnHidden(i)) visibleWidth += list->columnWidth(i);
  list->setHorizontalScrollBarPolicy(visibleWidth <= list->width() ? Qt::ScrollBarAlwaysOff
                                                                   : Qt::ScrollBarAsNeeded);
}

QByteArray PictureBytes(const std::string& path) {
  return QByteArray::fromStdString(ResourceBytes(Q(path)));
}

QObject* MakeControl(const ControlSpec& entry, QWidget* parent) {
  const bool inContainer = !entry.parent.empty();
  const bool inShapeBox =
      inContainer && parent->property("kind").toString() == QLatin1String("shape-box");
  const QString text = Q(entry.text);
  const std::string& kind = entry.kind;
  QWidget* widget = nullptr;
  if (kind == "超级按钮") {
    auto* button = new QPushButton(text, parent);
    button->setProperty("kind", "button");
    button->setProperty("compact", entry.height <= kCompactHeight);
    // The small copy and download buttons at the end of a field are quieter.
    button->setProperty("subtle", inShapeBox);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    widget = button;
  } else if (kind == "图形按钮") {
    auto* button = new PictureButton(parent);
    button->setProperty("kind", "picture-button");
    button->setGlyph(Q(entry.property("glyph")));
    widget = button;
  } else if (kind == "标签" || kind == "透明标签") {
    widget = MakeLabel(entry, parent, kind == "透明标签");
  } else if (kind == "图片框") {
    auto* box = new PictureBox(parent);
    box->setProperty("kind", "picture-box");
    box->setProperty("framed", entry.property("framed") == "1");
    box->setAttribute(Qt::WA_StyledBackground, true);
    widget = box;
  } else if (kind == "外形框") {
    auto* frame = new QFrame(parent);
    frame->setProperty("kind", "shape-box");
    widget = frame;
  } else if (kind == "选择框") {
    auto* box = new FormCheckBox(text, parent);
    box->setFocusPolicy(Qt::NoFocus);
    widget = box;
  } else if (kind == "单选框") {
    auto* box = new FormRadioButton(text, parent);
    box->setFocusPolicy(Qt::NoFocus);
    widget = box;
  } else if (kind == "编辑框") {
    auto* edit = new QLineEdit(text, parent);
    edit->setProperty("compact", entry.width < 30);
    if (entry.width < 30) edit->setAlignment(Qt::AlignCenter);
    widget = edit;
  } else if (kind == "超级列表框") {
    widget = MakeList(entry, parent);
  } else if (kind == "组合框") {
    widget = MakeComboBox(entry, parent);
  } else if (kind == "时钟") {
    auto* timer = new QTimer(parent);
    timer->setObjectName(Q(entry.name));
    const int period = Q(entry.property("period", "0")).toInt();
    if (period > 0) timer->start(period);
    return timer;
  } else {
    // File dialogs and network clients have no place on screen; a named placeholder
    // keeps them addressable, their settings stay in the form.
    auto* placeholder = new QObject(parent);
    placeholder->setObjectName(Q(entry.name));
    return placeholder;
  }
  widget->setObjectName(Q(entry.name));
  // A control inside a shape or picture box is kept within it, so none is cut off by the
  // box's edge (the works list is drawn 22 px wider than its box).
  QRect place(entry.left, entry.top, entry.width, entry.height);
  if (inContainer) place = place.intersected(parent->rect());
  widget->setGeometry(place);
  if (auto* list = qobject_cast<QTreeWidget*>(widget)) FitHorizontalScrollBar(list);
  if (entry.property("enabled") == "0") widget->setEnabled(false);
  if (entry.property("visible") == "0") widget->setVisible(false);
  const std::string picture = entry.property("picture");
  if (!picture.empty()) {
    if (auto* box = qobject_cast<PictureBox*>(widget)) box->setPicture(PictureBytes(picture));
    if (auto* button = qobject_cast<PictureButton*>(widget)) {
      button->setPicture(PictureBytes(picture));
      button->setHoverPicture(PictureBytes(entry.property("hover")));
    }
  }
  return widget;
}

}  // namespace

QString DisplayText(const std::string& text) {
  QString shown = Q(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

std::map<std::string, QPointer<QObject>> BuildControls(const FormSpec& form, QWidget* window) {
  std::map<std::string, QPointer<QObject>> objects;
  std::vector<QWidget*> stacking;
  for (const auto& entry : form.controls) {
    QWidget* parent =
        entry.parent.empty() ? window : qobject_cast<QWidget*>(objects.at(entry.parent).data());
    QObject* object = MakeControl(entry, parent);
    objects[entry.name] = object;
    if (auto* widget = qobject_cast<QWidget*>(object)) stacking.push_back(widget);
  }
  // Qt stacks later siblings on top; raising from the last to the first puts the form's
  // first controls on top instead.
  for (auto it = stacking.rbegin(); it != stacking.rend(); ++it) (*it)->raise();
  return objects;
}

}  // namespace shiliu::ui
