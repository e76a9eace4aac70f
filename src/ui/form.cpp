#include "ui/form.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include "ui/form_builder.h"
#include "ui/framed_window.h"
#include "ui/picture_box.h"
#include "ui/picture_button.h"
#include "ui/shell_services.h"
#include "ui/ui_thread.h"

namespace shiliu::ui {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// Where a row keeps its data beside the columns: a role of its first cell no view shows.
constexpr int kRowDataRole = Qt::UserRole + 1;

QTreeWidgetItem* RowItem(QTreeWidget* list, int row) {
  if (list == nullptr || row < 0 || row >= list->topLevelItemCount()) return nullptr;
  return list->topLevelItem(row);
}

}  // namespace

std::unique_ptr<Form> Form::FromTable(const std::string& table, QWidget* owner,
                                      std::string* error) {
  auto parsed = ParseFormTable(table);
  if (!parsed.form) {
    if (error != nullptr) *error = parsed.error;
    return nullptr;
  }
  std::unique_ptr<Form> form(new Form());
  form->m_spec = std::move(*parsed.form);
  auto* window = new FramedWindow(Q(form->m_spec.title),
                                  QSize(form->m_spec.width, form->m_spec.height), owner);
  window->setObjectName(Q(form->m_spec.key));
  form->m_window = window;
  form->m_objects = BuildControls(form->m_spec, window);
  return form;
}

std::unique_ptr<Form> Form::FromResource(const QString& path, QWidget* owner, std::string* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error != nullptr) *error = "cannot read " + S(path);
    return nullptr;
  }
  return FromTable(file.readAll().toStdString(), owner, error);
}

Form::~Form() { delete m_window.data(); }

FramedWindow* Form::window() const { return m_window.data(); }

bool Form::has(const std::string& name) const { return controlSpec(name) != nullptr; }

const ControlSpec* Form::controlSpec(const std::string& name) const {
  for (const auto& control : m_spec.controls)
    if (control.name == name) return &control;
  return nullptr;
}

QObject* Form::object(const std::string& name) const {
  const auto it = m_objects.find(name);
  if (it == m_objects.end()) {
    qWarning("form %s has no control %s", m_spec.key.c_str(), name.c_str());
    return nullptr;
  }
  return it->second.data();
}

QWidget* Form::widget(const std::string& name) const {
  return qobject_cast<QWidget*>(object(name));
}

QTimer* Form::timer(const std::string& name) const { return qobject_cast<QTimer*>(object(name)); }

QTreeWidget* Form::list(const std::string& name) const {
  return qobject_cast<QTreeWidget*>(object(name));
}

void Form::apply(std::function<void()> fn) const {
  if (IsUiThread()) {
    fn();
    return;
  }
  // The window may be gone by the time the write arrives; the QPointer says so on the UI
  // thread, where windows are destroyed.
  PostToUi([window = m_window, fn = std::move(fn)] {
    if (!window.isNull()) fn();
  });
}

// Reads run on the UI thread; a worker waits for them. A window that is gone reads as
// the default value.
template <typename Fn>
static auto Query(const QPointer<FramedWindow>& window, Fn fn) -> std::invoke_result_t<Fn> {
  using Result = std::invoke_result_t<Fn>;
  return CallOnUi([window, fn = std::move(fn)]() -> Result {
    if (window.isNull()) return Result{};
    return fn();
  });
}

void Form::setText(const std::string& name, const std::string& text) {
  apply([this, name, text] {
    if (name == m_spec.key) {
      m_window->setWindowTitle(Q(text));
      return;
    }
    QObject* target = object(name);
    if (auto* label = qobject_cast<QLabel*>(target)) {
      label->setProperty("rawText", Q(text));
      label->setText(DisplayText(text));
    } else if (auto* edit = qobject_cast<QLineEdit*>(target)) {
      edit->setText(Q(text));
    } else if (auto* box = qobject_cast<QComboBox*>(target)) {
      const int item = box->findText(Q(text));
      if (item >= 0) box->setCurrentIndex(item);
    } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
      button->setText(Q(text));
    }
  });
}

std::string Form::text(const std::string& name) const {
  return Query(m_window, [this, name]() -> std::string {
    if (name == m_spec.key) return S(m_window->windowTitle());
    QObject* target = object(name);
    if (auto* label = qobject_cast<QLabel*>(target))
      return S(label->property("rawText").toString());
    if (auto* edit = qobject_cast<QLineEdit*>(target)) return S(edit->text());
    if (auto* box = qobject_cast<QComboBox*>(target)) return S(box->currentText());
    if (auto* button = qobject_cast<QAbstractButton*>(target)) return S(button->text());
    return {};
  });
}

void Form::setVisible(const std::string& name, bool visible) {
  apply([this, name, visible] {
    if (auto* w = widget(name)) w->setVisible(visible);
  });
}

bool Form::isVisible(const std::string& name) const {
  return Query(m_window, [this, name] {
    auto* w = widget(name);
    return w != nullptr && !w->isHidden();
  });
}

void Form::setEnabled(const std::string& name, bool enabled) {
  apply([this, name, enabled] {
    if (auto* w = widget(name)) w->setEnabled(enabled);
  });
}

bool Form::isEnabled(const std::string& name) const {
  return Query(m_window, [this, name] {
    auto* w = widget(name);
    return w != nullptr && w->isEnabled();
  });
}

void Form::setChecked(const std::string& name, bool checked) {
  apply([this, name, checked] {
    auto* button = qobject_cast<QAbstractButton*>(object(name));
    if (button == nullptr) return;
    // An exclusive radio box refuses to be unchecked; lift that for the write.
    const bool exclusive = button->autoExclusive();
    if (!checked) button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
  });
}

bool Form::isChecked(const std::string& name) const {
  return Query(m_window, [this, name] {
    auto* button = qobject_cast<QAbstractButton*>(object(name));
    return button != nullptr && button->isChecked();
  });
}

void Form::setPicture(const std::string& name, const std::string& bytes) {
  apply([this, name, bytes] {
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QObject* target = object(name);
    if (auto* box = qobject_cast<PictureBox*>(target)) box->setPicture(data);
    if (auto* button = qobject_cast<PictureButton*>(target)) button->setPicture(data);
  });
}

bool Form::hasPicture(const std::string& name) const {
  return Query(m_window, [this, name] {
    auto* box = qobject_cast<PictureBox*>(object(name));
    return box != nullptr && box->hasPicture();
  });
}

void Form::setTimerPeriod(const std::string& name, int milliseconds) {
  apply([this, name, milliseconds] {
    auto* t = timer(name);
    if (t == nullptr) return;
    if (milliseconds <= 0) {
      t->stop();
      return;
    }
    t->start(milliseconds);
  });
}

int Form::timerPeriod(const std::string& name) const {
  return Query(m_window, [this, name] {
    auto* t = timer(name);
    return t != nullptr && t->isActive() ? t->interval() : 0;
  });
}

QSize Form::clientSize(const std::string& name) const {
  return Query(m_window, [this, name] {
    auto* w = widget(name);
    return w != nullptr ? w->contentsRect().size() : QSize();
  });
}

int Form::rowCount(const std::string& list) const {
  return Query(m_window, [this, list] {
    auto* view = this->list(list);
    return view != nullptr ? view->topLevelItemCount() : 0;
  });
}

int Form::currentRow(const std::string& list) const {
  return Query(m_window, [this, list] {
    auto* view = this->list(list);
    if (view == nullptr || view->currentItem() == nullptr) return -1;
    return view->indexOfTopLevelItem(view->currentItem());
  });
}

void Form::setCurrentRow(const std::string& list, int row) {
  apply([this, list, row] {
    auto* view = this->list(list);
    if (view == nullptr) return;
    if (auto* item = RowItem(view, row)) {
      view->setCurrentItem(item);
    } else {
      view->setCurrentItem(nullptr);
      view->clearSelection();
    }
  });
}

int Form::insertRow(const std::string& list, int index) {
  return Query(m_window, [this, list, index] {
    auto* view = this->list(list);
    if (view == nullptr) return -1;
    const int count = view->topLevelItemCount();
    const int at = index < 0 || index > count ? count : index;
    auto* item = new QTreeWidgetItem();
    if (view->property(kRowChecksProperty).toBool()) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(0, Qt::Unchecked);
    }
    for (int column = 0; column < view->columnCount(); ++column)
      item->setTextAlignment(column,
                             Qt::Alignment::fromInt(view->headerItem()->textAlignment(column)));
    view->insertTopLevelItem(at, item);
    return at;
  });
}

std::string Form::cellText(const std::string& list, int row, int column) const {
  return Query(m_window, [this, list, row, column]() -> std::string {
    auto* item = RowItem(this->list(list), row);
    return item != nullptr ? S(item->text(column)) : std::string();
  });
}

void Form::setCellText(const std::string& list, int row, int column, const std::string& text) {
  apply([this, list, row, column, text] {
    auto* view = this->list(list);
    auto* item = RowItem(view, row);
    if (item != nullptr && column >= 0 && column < view->columnCount())
      item->setText(column, Q(text));
  });
}

std::string Form::rowData(const std::string& list, int row) const {
  return Query(m_window, [this, list, row]() -> std::string {
    auto* item = RowItem(this->list(list), row);
    return item != nullptr ? S(item->data(0, kRowDataRole).toString()) : std::string();
  });
}

void Form::setRowData(const std::string& list, int row, const std::string& text) {
  apply([this, list, row, text] {
    if (auto* item = RowItem(this->list(list), row)) item->setData(0, kRowDataRole, Q(text));
  });
}

bool Form::isRowChecked(const std::string& list, int row) const {
  return Query(m_window, [this, list, row] {
    auto* item = RowItem(this->list(list), row);
    return item != nullptr && item->checkState(0) == Qt::Checked;
  });
}

void Form::setRowChecked(const std::string& list, int row, bool checked) {
  apply([this, list, row, checked] {
    if (auto* item = RowItem(this->list(list), row))
      item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  });
}

void Form::deleteRow(const std::string& list, int row) {
  apply([this, list, row] { delete RowItem(this->list(list), row); });
}

void Form::deleteAllRows(const std::string& list) {
  apply([this, list] {
    if (auto* view = this->list(list)) view->clear();
  });
}

void Form::scrollToRow(const std::string& list, int row) {
  apply([this, list, row] {
    auto* view = this->list(list);
    if (auto* item = RowItem(view, row)) view->scrollToItem(item);
  });
}

void Form::show() {
  apply([this] { m_window->show(); });
}

void Form::hide() {
  apply([this] { m_window->hide(); });
}

bool Form::isShown() const {
  return Query(m_window, [this] { return m_window->isVisible(); });
}

void Form::minimize() {
  apply([this] { m_window->showMinimized(); });
}

void Form::showNormalOnTop() {
  apply([this] {
    m_window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    m_window->showNormal();
    m_window->raise();
    m_window->setAttribute(Qt::WA_ShowWithoutActivating, false);
  });
}

void Form::onClick(const std::string& name, std::function<void()> handler) {
  QObject* target = object(name);
  if (auto* button = qobject_cast<QAbstractButton*>(target)) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [handler = std::move(handler)] { handler(); });
  } else if (auto* view = qobject_cast<QTreeWidget*>(target)) {
    QObject::connect(view, &QTreeWidget::itemClicked, view,
                     [handler = std::move(handler)] { handler(); });
  }
}

void Form::onDoubleClick(const std::string& list, std::function<void()> handler) {
  if (auto* view = this->list(list))
    QObject::connect(view, &QTreeWidget::itemDoubleClicked, view,
                     [handler = std::move(handler)] { handler(); });
}

void Form::onRightClick(const std::string& list, std::function<void()> handler) {
  auto* view = this->list(list);
  if (view == nullptr) return;
  QObject::connect(view, &QTreeWidget::customContextMenuRequested, view,
                   [view, handler = std::move(handler)](const QPoint& at) {
                     if (auto* item = view->itemAt(at)) view->setCurrentItem(item);
                     handler();
                   });
}

void Form::onCurrentRowChanged(const std::string& list, std::function<void(int)> handler) {
  auto* view = this->list(list);
  if (view == nullptr) return;
  QObject::connect(view, &QTreeWidget::currentItemChanged, view,
                   [view, handler = std::move(handler)](QTreeWidgetItem* current) {
                     handler(current != nullptr ? view->indexOfTopLevelItem(current) : -1);
                   });
}

void Form::onTextChanged(const std::string& name, std::function<void(const std::string&)> handler) {
  if (auto* edit = qobject_cast<QLineEdit*>(object(name)))
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [handler = std::move(handler)](const QString& text) { handler(S(text)); });
}

void Form::onItemChosen(const std::string& name, std::function<void(const std::string&)> handler) {
  if (auto* box = qobject_cast<QComboBox*>(object(name)))
    QObject::connect(box, &QComboBox::textActivated, box,
                     [handler = std::move(handler)](const QString& text) { handler(S(text)); });
}

void Form::onTimer(const std::string& name, std::function<void()> handler) {
  if (auto* t = timer(name))
    QObject::connect(t, &QTimer::timeout, t, [handler = std::move(handler)] { handler(); });
}

void Form::onFirstActivation(std::function<void()> handler) {
  QObject::connect(m_window, &FramedWindow::firstShown, m_window,
                   [handler = std::move(handler)] { handler(); });
}

void Form::onCloseRequested(std::function<void()> handler) {
  QObject::connect(m_window, &FramedWindow::closeRequested, m_window,
                   [handler = std::move(handler)] { handler(); });
}

void Form::click(const std::string& name) {
  apply([this, name] {
    if (auto* button = qobject_cast<QAbstractButton*>(object(name))) button->click();
  });
}

std::string Form::chooseFile(const std::string& dialog) {
  const ControlSpec* entry = controlSpec(dialog);
  if (entry == nullptr) return {};
  FileDialogRequest request{entry->property("title"), entry->property("filename"),
                            entry->property("filter"), nullptr};
  // The owner is looked up on the UI thread inside the dialog call.
  request.owner = IsUiThread() ? m_window.data() : nullptr;
  return ChooseFileToOpen(request);
}

}  // namespace shiliu::ui
