#pragma once

#include <QColor>
#include <QString>

class QApplication;

// The look of the windows: a warm paper background, white fields, one pomegranate-red
// accent for the buttons, and Noto Sans CJK SC for every caption.
namespace shiliu::ui::theme {

QColor Background();
QColor Surface();
QColor Border();
QColor Text();
QColor MutedText();
QColor Accent();

// The font family of every caption and the base size in pixels.
QString FontFamily();
int BaseFontPixels();

// Sets the application font, the program's style (AppStyle) and the text colour.
void Apply(QApplication& app);

}  // namespace shiliu::ui::theme
