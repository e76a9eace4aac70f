#pragma once

#include <QPointer>
#include <QSize>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/form_table.h"
#include "ui/framed_window.h"

class QObject;
class QTimer;
class QTreeWidget;
class QWidget;

namespace shiliu::ui {

// One loaded window with its controls, addressed by the names of its form.
//
// Threads: every property operation below (text, visible, enabled, checked, picture,
// timer period and the list operations) may be called from any thread. On the UI thread
// it takes effect at once. From a worker, a write is posted to the UI thread (PostToUi,
// so writes keep their order) and a read waits for the UI thread's answer (CallOnUi).
// Workers never touch widgets themselves. A write that arrives after its window was
// destroyed is dropped. The Form object itself must outlive the workers that use it; the
// windows are kept until the workers have finished (see worker.h).
//
// Texts are UTF-8. A name the form does not have reads as empty/false/0, and writes to
// it do nothing (a warning goes to the debug log).
//
// Event hooks (onClick and the others) and widget() are for the UI thread, usually
// called once while a window wires its behaviour.
class Form {
 public:
  // Builds the window and its controls from a form table. owner, when given, keeps the
  // new window above it. Returns nullptr (and the reason in error) for a bad table.
  static std::unique_ptr<Form> FromTable(const std::string& table, QWidget* owner = nullptr,
                                         std::string* error = nullptr);
  // The same from a compiled-in resource, e.g. ":/forms/video_window.form".
  static std::unique_ptr<Form> FromResource(const QString& path, QWidget* owner = nullptr,
                                            std::string* error = nullptr);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const FormSpec& table() const { return m_spec; }
  // The window itself, e.g. as the owner of a message box.
  FramedWindow* window() const;
  bool has(const std::string& name) const;
  // The control's widget (nullptr for timers, dialogs, clients and unknown names).
  QWidget* widget(const std::string& name) const;
  QTimer* timer(const std::string& name) const;
  QTreeWidget* list(const std::string& name) const;

  // --- Control properties (any thread) ---------------------------------------------
  // Text of a label, edit box or check/radio box, caption of a button, the shown item of
  // a combo box (a write that names none of its items leaves it as it is); the window's
  // own name (table().key) reads and writes its title.
  void setText(const std::string& name, const std::string& text);
  std::string text(const std::string& name) const;
  void setVisible(const std::string& name, bool visible);
  // The control's own visibility flag, whether or not its window is on screen.
  bool isVisible(const std::string& name) const;
  void setEnabled(const std::string& name, bool enabled);
  bool isEnabled(const std::string& name) const;
  // Check and radio boxes. Unchecking a radio box leaves its group with none checked.
  void setChecked(const std::string& name, bool checked);
  bool isChecked(const std::string& name) const;
  // Picture of a picture box or picture button from image bytes (JPEG, PNG, WebP, GIF);
  // empty bytes clear it.
  void setPicture(const std::string& name, const std::string& bytes);
  bool hasPicture(const std::string& name) const;
  // Timer period in milliseconds; 0 stops the timer. A positive period (re)starts it.
  void setTimerPeriod(const std::string& name, int milliseconds);
  int timerPeriod(const std::string& name) const;
  // Client width and height of a control.
  QSize clientSize(const std::string& name) const;

  // --- List views (any thread) -------------------------------------------------------
  int rowCount(const std::string& list) const;
  // The current row, -1 when none.
  int currentRow(const std::string& list) const;
  void setCurrentRow(const std::string& list, int row);
  // Inserts an empty, unchecked row at index (0 on top; rows below move down) or, with
  // index -1 or past the end, at the end. Returns the new row's index. From a worker this
  // waits for the UI thread, so the index is exact and later writes to it are ordered.
  int insertRow(const std::string& list, int index = -1);
  std::string cellText(const std::string& list, int row, int column) const;
  void setCellText(const std::string& list, int row, int column, const std::string& text);
  // A text a row carries beside its columns, shown nowhere (e.g. an image post's picture
  // list); empty for a row that has none. It stays with the row when rows move or go.
  std::string rowData(const std::string& list, int row) const;
  void setRowData(const std::string& list, int row, const std::string& text);
  bool isRowChecked(const std::string& list, int row) const;
  void setRowChecked(const std::string& list, int row, bool checked);
  void deleteRow(const std::string& list, int row);
  void deleteAllRows(const std::string& list);
  void scrollToRow(const std::string& list, int row);

  // --- Window (any thread) ------------------------------------------------------------
  void show();
  void hide();
  bool isShown() const;
  void minimize();
  // Visible, normal state, on top of the other windows without taking the focus.
  void showNormalOnTop();

  // --- Events (UI thread) -------------------------------------------------------------
  // Button, picture button, check or radio box pressed; a row of a list clicked.
  void onClick(const std::string& name, std::function<void()> handler);
  void onDoubleClick(const std::string& list, std::function<void()> handler);
  // Right click on a list; the row under the pointer becomes current first.
  void onRightClick(const std::string& list, std::function<void()> handler);
  void onCurrentRowChanged(const std::string& list, std::function<void(int)> handler);
  // Every change of an edit box's text, typed or written.
  void onTextChanged(const std::string& name, std::function<void(const std::string&)> handler);
  // An item of a combo box chosen by the user (not one written by setText), by its text.
  void onItemChosen(const std::string& name, std::function<void(const std::string&)> handler);
  void onTimer(const std::string& name, std::function<void()> handler);
  // Once, when the window is shown the first time.
  void onFirstActivation(std::function<void()> handler);
  // The system asked the window to close (not the window's own close button).
  void onCloseRequested(std::function<void()> handler);

  // Runs the click action of a button as a press would, on the UI thread; a disabled
  // button does nothing, as it would for the user.
  void click(const std::string& name);

  // Shows the open-file dialog of a "通用对话框" control and returns the chosen path,
  // empty when cancelled. UI thread or worker.
  std::string chooseFile(const std::string& dialog);

 private:
  Form() = default;
  QObject* object(const std::string& name) const;
  const ControlSpec* controlSpec(const std::string& name) const;
  // Runs fn on the UI thread now or later; fn is skipped when the window is gone.
  void apply(std::function<void()> fn) const;

  FormSpec m_spec;
  QPointer<FramedWindow> m_window;
  // Filled while the form is built and never changed after, so workers may read it.
  std::map<std::string, QPointer<QObject>> m_objects;
};

}  // namespace shiliu::ui
