#include "ui/theme.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>

#include "ui/app_style.h"

namespace shiliu::ui::theme {

QColor Background() { return QColor(0xF6, 0xF1, 0xEB); }
QColor Surface() { return QColor(0xFF, 0xFF, 0xFF); }
QColor Border() { return QColor(0xE2, 0xD5, 0xC8); }
QColor Text() { return QColor(0x3B, 0x34, 0x30); }
QColor MutedText() { return QColor(0x8A, 0x7F, 0x76); }
QColor Accent() { return QColor(0xB8, 0x43, 0x3A); }

QString FontFamily() { return QStringLiteral("Noto Sans CJK SC"); }
int BaseFontPixels() { return 12; }

void Apply(QApplication& app) {
  QFont font(FontFamily());
  font.setPixelSize(BaseFontPixels());
  font.setStyleStrategy(QFont::PreferAntialias);
  app.setFont(font);

  // Controls are drawn by the program's style from their "kind" and related properties,
  // which the form builder sets; every caption is in the theme's text colour.
  QApplication::setStyle(new AppStyle);
  QPalette palette = QApplication::style()->standardPalette();
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(role, Text());
  QApplication::setPalette(palette);
}

}  // namespace shiliu::ui::theme
