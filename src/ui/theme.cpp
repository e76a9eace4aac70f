#include "ui/theme.h"

#include <QApplication>
#include <QFont>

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

  // Controls carry a "kind" property (button, label, ...) set by the form builder; small
  // controls (height under 22 px) also carry "compact" so their captions fit.
  app.setStyleSheet(QStringLiteral(R"(
QWidget { color: #3B3430; }
QPushButton[kind="button"] {
  background: #B8433A; color: #FFFFFF; border: none; border-radius: 4px; padding: 0px;
}
QPushButton[kind="button"]:hover { background: #C9554B; }
QPushButton[kind="button"]:pressed { background: #9E362E; }
QPushButton[kind="button"]:disabled { background: #D9B7B2; color: #F7EEEC; }
QPushButton[kind="button"][compact="true"] { font-size: 11px; border-radius: 3px; }
QPushButton[kind="button"][subtle="true"] {
  background: #F3E6E2; color: #B8433A; border-radius: 3px;
}
QPushButton[kind="button"][subtle="true"]:hover { background: #EBD3CD; }
QLabel[kind="label"] {
  background: #FFFFFF; border: 1px solid #E2D5C8; border-radius: 4px; padding: 0px 4px;
}
QLabel[kind="transparent-label"] { background: transparent; }
QLabel[tone="title"] { color: #B8433A; font-size: 14px; font-weight: bold; }
QLabel[tone="muted"] { color: #8A7F76; }
QLabel[tone="quote"] { color: #8A5A44; font-size: 13px; }
QFrame[kind="shape-box"] {
  background: #FFFFFF; border: 1px solid #E2D5C8; border-radius: 4px;
}
QWidget[kind="picture-box"][framed="true"] { background: #EFE7DF; }
QLineEdit {
  background: #FFFFFF; border: 1px solid #E2D5C8; border-radius: 4px; padding: 0px 4px;
  selection-background-color: #B8433A;
}
QLineEdit:focus { border-color: #B8433A; }
QLineEdit[compact="true"] { padding: 0px 1px; }
QCheckBox, QRadioButton { spacing: 3px; }
QTreeWidget {
  background: #FFFFFF; border: 1px solid #E2D5C8; border-radius: 4px;
  alternate-background-color: #FBF7F3; selection-background-color: #F0D9D4;
  selection-color: #3B3430; outline: 0;
}
QHeaderView::section {
  background: #F3EAE2; color: #5A4F48; border: none; border-right: 1px solid #E2D5C8;
  padding: 2px 4px;
}
QMessageBox { background: #F6F1EB; }
QMessageBox QPushButton {
  background: #B8433A; color: #FFFFFF; border: none; border-radius: 4px;
  min-width: 64px; min-height: 24px;
}
)"));
}

}  // namespace shiliu::ui::theme
