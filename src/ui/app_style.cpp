/*
 * Implements a Qt proxy style over Fusion that gives the application's widgets their look. polish
 * adjusts fonts, palettes, frames and hover tracking once per widget, driven by dynamic properties
 * such as "kind", "tone", "compact" and "subtle". The drawing and metric overrides then paint the
 * marked widgets themselves and pass everything else to the base style. IsBoxed is shared by
 * CE_ShapedFrame and PM_DefaultFrameWidth, so a boxed widget's 1 px border and its frame width
 * agree. ColoursOf serves both the bevel and the label of a push button, so fill and text change
 * together.
 */
#include "ui/app_style.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

#include "ui/theme.h"

namespace shiliu::ui {
namespace {

// Colours of single controls, beside the theme's main ones.
QColor ButtonHover() { return QColor(0xC9, 0x55, 0x4B); }
QColor ButtonPressed() { return QColor(0x9E, 0x36, 0x2E); }
QColor ButtonDisabled() { return QColor(0xD9, 0xB7, 0xB2); }
QColor ButtonDisabledText() { return QColor(0xF7, 0xEE, 0xEC); }
QColor SubtleButton() { return QColor(0xF3, 0xE6, 0xE2); }
QColor SubtleButtonHover() { return QColor(0xEB, 0xD3, 0xCD); }
QColor QuoteText() { return QColor(0x8A, 0x5A, 0x44); }
QColor PictureBackdrop() { return QColor(0xEF, 0xE7, 0xDF); }
QColor AlternateRow() { return QColor(0xFB, 0xF7, 0xF3); }
QColor SelectedRow() { return QColor(0xF0, 0xD9, 0xD4); }
QColor HeaderSection() { return QColor(0xF3, 0xEA, 0xE2); }
QColor HeaderText() { return QColor(0x5A, 0x4F, 0x48); }

constexpr int kCornerRadius = 4;
constexpr int kSmallCornerRadius = 3;   // compact and subtle buttons
constexpr int kLabelPadding = 4;        // beside the text of a boxed label or a line edit
constexpr int kCompactEditPadding = 1;  // a line edit a few characters wide
constexpr int kCheckSpacing = 4;        // between a check box's mark and its caption
constexpr int kRadioSpacing = 3;        // between a radio button's mark and its caption
constexpr int kComboArrowInset = 3;     // between a combo box's arrow and its arrow area
constexpr int kCompactFontPixels = 11;
constexpr int kTitleFontPixels = 14;
constexpr int kQuoteFontPixels = 13;
// A header section's room around its caption: above and below, on its left, and on its
// right up to the line to the next section.
constexpr int kHeaderPaddingY = 4;
// Smallest size of a push button inside a message box, applied in sizeFromContents.
constexpr QSize kMessageBoxButton(64, 24);
constexpr int kHeaderPaddingLeft = 4;
constexpr int kHeaderPaddingRight = 5;

QString KindOf(const QWidget* widget) {
  // A null widget and an unset property both give an empty string, so any comparison with a kind
  // simply fails.
  return widget != nullptr ? widget->property("kind").toString() : QString();
}

bool Flag(const QWidget* widget, const char* name) {
  // An unset property converts to false, so a flag takes effect only when it is set to true.
  return widget != nullptr && widget->property(name).toBool();
}

bool IsPushButton(const QWidget* widget) { return qobject_cast<const QPushButton*>(widget); }

bool IsComboBox(const QWidget* widget) { return qobject_cast<const QComboBox*>(widget); }

bool IsBoxed(const QWidget* widget) {
  // Holds for any item view whatever its kind, so lists and tables get the same rounded box as
  // boxed labels.
  const QString kind = KindOf(widget);
  return kind == QLatin1String("label") || kind == QLatin1String("shape-box") ||
         qobject_cast<const QAbstractItemView*>(widget) != nullptr;
}

// A rounded rectangle filled with `fill`, with a 1 px `border` unless that is invalid.
void DrawRounded(QPainter* painter, const QRect& rect, int radius, const QColor& fill,
                 const QColor& border = {}) {
  // save and restore leave the caller's pen, brush and render hints as they were.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setBrush(fill);
  QRectF shape(rect);
  if (border.isValid()) {
    painter->setPen(QPen(border, 1));
    // Moving half a pixel in from each edge puts the antialiased 1 px line on pixel centres, so it
    // stays sharp and inside rect.
    shape.adjust(0.5, 0.5, -0.5, -0.5);
  } else {
    painter->setPen(Qt::NoPen);
  }
  painter->drawRoundedRect(shape, radius, radius);
  painter->restore();
}

struct ButtonColours {
  QColor fill;
  QColor text;
};

ButtonColours ColoursOf(const QStyleOption& option, const QWidget* button) {
  const bool hovered = option.state & QStyle::State_MouseOver;
  // Order matters: a subtle button keeps its own colours even when disabled or pressed. Otherwise
  // disabled wins over pressed, and pressed (State_Sunken, or State_On for a checked button) wins
  // over hover.
  if (Flag(button, "subtle")) return {hovered ? SubtleButtonHover() : SubtleButton(), theme::Accent()};
  if (!(option.state & QStyle::State_Enabled)) return {ButtonDisabled(), ButtonDisabledText()};
  if (option.state & (QStyle::State_Sunken | QStyle::State_On)) return {ButtonPressed(), Qt::white};
  return {hovered ? ButtonHover() : theme::Accent(), Qt::white};
}

void SetFontPixels(QWidget* widget, int pixels, bool bold = false) {
  QFont font = widget->font();
  font.setPixelSize(pixels);
  if (bold) font.setBold(true);
  widget->setFont(font);
}

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

}  // namespace

// QProxyStyle takes ownership of the Fusion style created here.
AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void AppStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  const QString kind = KindOf(widget);
  if (IsPushButton(widget)) {
    widget->setAttribute(Qt::WA_Hover);  // repainted as the mouse comes and goes
    if (Flag(widget, "compact")) SetFontPixels(widget, kCompactFontPixels);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (kind == QLatin1String("label")) {
      // The frame shape has the label draw its box (CE_ShapedFrame); the text keeps clear
      // of the 1 px border and, beside it, of the padding.
      label->setFrameShape(QFrame::StyledPanel);
      // Each side gets the 4 px padding plus the 1 px border: 5 px left and right, 1 px top and
      // bottom.
      label->setContentsMargins(kLabelPadding + 1, 1, kLabelPadding + 1, 1);
    }
    // Tone applies to any label, boxed or not; a missing or unknown tone leaves colour and font as
    // they are.
    const QString tone = widget->property("tone").toString();
    if (tone == QLatin1String("title")) {
      SetColour(widget, QPalette::WindowText, theme::Accent());
      SetFontPixels(widget, kTitleFontPixels, true);
    } else if (tone == QLatin1String("muted")) {
      SetColour(widget, QPalette::WindowText, theme::MutedText());
    } else if (tone == QLatin1String("quote")) {
      SetColour(widget, QPalette::WindowText, QuoteText());
      SetFontPixels(widget, kQuoteFontPixels);
    }
  } else if (kind == QLatin1String("shape-box")) {
    // The cast is unchecked, so the "shape-box" kind may only be given to QFrame widgets.
    static_cast<QFrame*>(widget)->setFrameShape(QFrame::StyledPanel);
  } else if (qobject_cast<QAbstractItemView*>(widget) != nullptr) {
    // Rows, alternate rows and the selection are recoloured, and selected text keeps the theme's
    // normal text colour.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, theme::Surface());
    palette.setColor(QPalette::AlternateBase, AlternateRow());
    palette.setColor(QPalette::Highlight, SelectedRow());
    palette.setColor(QPalette::HighlightedText, theme::Text());
    widget->setPalette(palette);
  } else if (qobject_cast<QLineEdit*>(widget) != nullptr) {
    // Only the selection colour changes here; the field and its border are painted in
    // PE_PanelLineEdit.
    SetColour(widget, QPalette::Highlight, theme::Accent());
  } else if (IsComboBox(widget)) {
    // Hover tracking lets drawComplexControl see State_MouseOver and switch the border colour.
    widget->setAttribute(Qt::WA_Hover);
    if (Flag(widget, "compact")) SetFontPixels(widget, kCompactFontPixels);
  } else if (qobject_cast<QMessageBox*>(widget) != nullptr) {
    SetColour(widget, QPalette::Window, theme::Background());
  }
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                             QPainter* painter, const QWidget* widget) const {
  switch (element) {
    case PE_FrameFocusRect:
      // Buttons and lists show no dotted focus outline.
      if (IsPushButton(widget) || qobject_cast<const QAbstractItemView*>(widget)) return;
      break;
    case PE_FrameDefaultButton:
      // Push buttons draw no extra frame when they are the default button.
      if (IsPushButton(widget)) return;
      break;
    case PE_PanelLineEdit:
      if (qobject_cast<const QLineEdit*>(widget) != nullptr) {
        // The border takes the accent colour while the field has focus and the plain border colour
        // otherwise.
        const bool typing = option->state & State_HasFocus;
        DrawRounded(painter, option->rect, kCornerRadius, theme::Surface(),
                    typing ? theme::Accent() : theme::Border());
        return;
      }
      break;
    case PE_Widget:
      // Only a "picture-box" with "framed" set gets the flat backdrop; other widgets fall through
      // to the base style.
      if (KindOf(widget) == QLatin1String("picture-box") && Flag(widget, "framed")) {
        painter->fillRect(option->rect, PictureBackdrop());
        return;
      }
      break;
    default:
      break;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void AppStyle::drawControl(ControlElement element, const QStyleOption* option,
                           QPainter* painter, const QWidget* widget) const {
  switch (element) {
    case CE_PushButtonBevel:
      if (IsPushButton(widget)) {
        // Compact and subtle buttons use 3 px corners, and all others use 4 px.
        const int radius =
            Flag(widget, "compact") || Flag(widget, "subtle") ? kSmallCornerRadius : kCornerRadius;
        DrawRounded(painter, option->rect, radius, ColoursOf(*option, widget).fill);
        return;
      }
      break;
    case CE_PushButtonLabel:
      if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
          button != nullptr && IsPushButton(widget)) {
        // The option is copied so that only this label's text colour changes; the base style still
        // lays out and draws the label.
        QStyleOptionButton coloured = *button;
        coloured.palette.setColor(QPalette::ButtonText, ColoursOf(*option, widget).text);
        QProxyStyle::drawControl(element, &coloured, painter, widget);
        return;
      }
      break;
    case CE_ShapedFrame:
      // The box is the whole control: a label's padding lies inside it.
      if (IsBoxed(widget)) {
        // Uses widget->rect() rather than option->rect, so the border runs along the widget's
        // outer edge.
        DrawRounded(painter, widget->rect(), kCornerRadius, theme::Surface(), theme::Border());
        return;
      }
      break;
    case CE_HeaderSection: {
      // Applies to every header section whatever the widget: a flat fill, then a 1 px line in its
      // rightmost column as the divider to the next section.
      painter->fillRect(option->rect, HeaderSection());
      const QRect& r = option->rect;
      painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), theme::Border());
      return;
    }
    case CE_Header:
      if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
        // Going through proxy() lets the section and label overrides here apply, and also any
        // style layered over this one.
        proxy()->drawControl(CE_HeaderSection, header, painter, widget);
        QStyleOptionHeader caption = *header;
        // The caption loses 4 px on the left and 5 px on the right, the same room sizeFromContents
        // adds.
        caption.rect = header->rect.adjusted(kHeaderPaddingLeft, 0, -kHeaderPaddingRight, 0);
        caption.palette.setColor(QPalette::ButtonText, HeaderText());
        proxy()->drawControl(CE_HeaderLabel, &caption, painter, widget);
        return;
      }
      break;
    default:
      break;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                  QPainter* painter, const QWidget* widget) const {
  if (control == CC_ComboBox && IsComboBox(widget)) {
    // A field like a line edit, its border red under the mouse or while its list is open,
    // with a small arrow at its right end.
    const bool active = option->state & (State_MouseOver | State_On);
    DrawRounded(painter, option->rect, kCornerRadius, theme::Surface(),
                active ? theme::Accent() : theme::Border());
    QStyleOption arrow = *option;
    // The base style's arrow area shrinks by 3 px on every side, so a 20 x 20 area gives a 14 x 14
    // arrow.
    arrow.rect =
        subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget)
            .adjusted(kComboArrowInset, kComboArrowInset, -kComboArrowInset, -kComboArrowInset);
    // The arrow takes the muted text colour whatever the border shows.
    arrow.palette.setColor(QPalette::ButtonText, theme::MutedText());
    proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
    return;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                          const QWidget* widget) const {
  switch (metric) {
    case PM_CheckBoxLabelSpacing:
      return kCheckSpacing;
    case PM_RadioButtonLabelSpacing:
      return kRadioSpacing;
    case PM_DefaultFrameWidth:
      // One pixel matches the 1 px border that DrawRounded paints for boxed widgets, so their
      // contents start just inside it.
      if (IsBoxed(widget)) return 1;
      break;
    default:
      break;
  }
  return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect AppStyle::subElementRect(SubElement element, const QStyleOption* option,
                               const QWidget* widget) const {
  switch (element) {
    case SE_LineEditContents:
      if (qobject_cast<const QLineEdit*>(widget) != nullptr) {
        const int padding = Flag(widget, "compact") ? kCompactEditPadding : kLabelPadding;
        // Left and right get the 1 px border plus padding, 5 px normally and 2 px for a compact
        // edit; top and bottom get only the border.
        return option->rect.adjusted(1 + padding, 1, -1 - padding, -1);
      }
      break;
    default:
      break;
  }
  return QProxyStyle::subElementRect(element, option, widget);
}

QSize AppStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                 const QSize& contents, const QWidget* widget) const {
  if (type == CT_HeaderSection) {
    if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
      // The width adds 4 + 5 px and the height 4 px above and below, so a 40 x 14 caption gives a
      // 49 x 22 section.
      const QSize text = header->fontMetrics.size(0, header->text);
      return {text.width() + kHeaderPaddingLeft + kHeaderPaddingRight,
              text.height() + 2 * kHeaderPaddingY};
    }
  }
  // The buttons of a message box fit their caption, and are at least as large as a form's
  // usual button.
  if (type == CT_PushButton && widget != nullptr &&
      qobject_cast<const QMessageBox*>(widget->window()) != nullptr)
    return contents.expandedTo(kMessageBoxButton);
  // Other contents, and push buttons outside a message box, keep the base style's size.
  return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

}  // namespace shiliu::ui
