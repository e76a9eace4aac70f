/*
 * Makes the form check box and radio button answer over their whole rectangle and registers, once
 * per process, an accessibility factory that describes them to assistive tools. Each box's
 * constructor calls InstallAccessibleOnce. The factory maps the two class names to
 * FormBoxAccessible with the check box or radio button role, and returns nullptr for any other
 * class so Qt's default handling applies.
 */
#include "ui/form_boxes.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace shiliu::ui {

namespace {

// What assistive tools see of a form box: its role, caption and check state, the press
// and toggle actions, and (from QAccessibleWidget) the whole widget as its rectangle.
class FormBoxAccessible : public QAccessibleWidget {
 public:
  FormBoxAccessible(QAbstractButton* box, QAccessible::Role role)
      : QAccessibleWidget(box, role) {}

  QString text(QAccessible::Text kind) const override {
    // Mnemonic ampersands are dropped so the name is the caption as drawn, e.g. "&Save" reads as
    // "Save".
    if (kind == QAccessible::Name) return box()->text().remove(QLatin1Char('&'));
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    // Checked and pressed are read from the button on each query, so they are never stale.
    state.checked = box()->isChecked();
    state.pressed = box()->isDown();
    return state;
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    // A disabled box offers no actions, matching doAction, which ignores them.
    if (box()->isEnabled()) names << pressAction() << toggleAction();
    return names;
  }

  void doAction(const QString& name) override {
    if (!box()->isEnabled()) return;
    // Both actions call click(), so the box toggles and emits its signals as a mouse press would.
    if (name == pressAction() || name == toggleAction())
      box()->click();
    else
      QAccessibleWidget::doAction(name);
  }

 private:
  // The cast holds because the factory creates this class only for the two box classes.
  QAbstractButton* box() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* MakeFormBoxAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(FormCheckBox::staticMetaObject.className()))
    return new FormBoxAccessible(static_cast<FormCheckBox*>(object), QAccessible::CheckBox);
  if (className == QLatin1String(FormRadioButton::staticMetaObject.className()))
    return new FormBoxAccessible(static_cast<FormRadioButton*>(object),
                                 QAccessible::RadioButton);
  return nullptr;
}

void InstallAccessibleOnce() {
  // A function-local static is initialised once, even when several threads make the first call, so
  // the factory is installed exactly once.
  static const bool installed = [] {
    QAccessible::installFactory(MakeFormBoxAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace

FormCheckBox::FormCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
  InstallAccessibleOnce();
}

// Any point inside the widget counts, not only the indicator and caption.
bool FormCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

FormRadioButton::FormRadioButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent) {
  InstallAccessibleOnce();
}

bool FormRadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

}  // namespace shiliu::ui
