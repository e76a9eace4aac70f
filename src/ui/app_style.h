#pragma once

#include <QProxyStyle>

namespace shiliu::ui {

// The windows' look, drawn over Qt's Fusion style. Controls carry the properties the form
// builder sets: "kind" (button, label, transparent-label, shape-box, picture-box, list,
// combo-box), "compact" for small controls whose captions need the smaller font, "subtle"
// for the quiet copy and download buttons inside a field, "framed" for picture boxes with
// a backdrop, and "tone" (title, muted, quote) for captions that stand out or step back.
// - buttons: filled with the accent, rounded, white captions; lighter under the mouse,
//   darker while pressed, pale when disabled; subtle ones pale red with red captions;
//   the buttons of message boxes look like the form's;
// - labels of kind "label", shape boxes and lists: white, with a thin warm border and
//   rounded corners; labels keep 4 px of room beside their text;
// - line edits: white, rounded, the border turns red while typing;
// - combo boxes: white and rounded like line edits with a small grey arrow, the border red
//   under the mouse and while the list is open; compact ones take the smaller font;
// - list headers: warm sections with a line between them;
// - check and radio boxes keep their captions close to the mark.
// Every control is set up once, when Qt first polishes it, from its properties alone.
class AppStyle : public QProxyStyle {
 public:
  AppStyle();

  void polish(QWidget* widget) override;
  using QProxyStyle::polish;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;
  QRect subElementRect(SubElement element, const QStyleOption* option,
                       const QWidget* widget) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget) const override;
};

}  // namespace shiliu::ui
