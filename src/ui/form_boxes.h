#pragma once

#include <QCheckBox>
#include <QRadioButton>

namespace shiliu::ui {

// The forms' check box ("选择框") and radio button ("单选框"): a box takes its whole form
// place, for the mouse and for assistive tools, as the window designs draw it. The
// plain Qt boxes answer only over their indicator and caption, a smaller rectangle
// whenever the place is larger than those.
class FormCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  FormCheckBox(const QString& text, QWidget* parent);

 protected:
  bool hitButton(const QPoint& pos) const override;
};

class FormRadioButton : public QRadioButton {
  Q_OBJECT

 public:
  FormRadioButton(const QString& text, QWidget* parent);

 protected:
  bool hitButton(const QPoint& pos) const override;
};

}  // namespace shiliu::ui
