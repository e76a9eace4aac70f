#pragma once

#include <QPoint>
#include <chrono>
#include <functional>
#include <string>

class QWidget;

namespace shiliu::ui {
class Form;
}

// User actions and waiting for the GUI suites. Controls are reached by their form names
// through ui::Form (form.widget(name), form.text(name), form.cellText(list, row, col)...).

namespace shiliu::test {

// Processes events until condition() holds or the timeout passes; returns the last
// value of condition().
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Processes the events waiting now (posted writes from workers, queued signals).
void ProcessPendingEvents();

// Presses a button, picture button, check or radio box as the user would: nothing
// happens when it is disabled or hidden. Returns false when it could not be pressed.
bool ClickButton(ui::Form& form, const std::string& name);

// Chooses the item `text` of a combo box as the user would: opens its list, moves to the
// item and presses Return. Returns false when the box is disabled or hidden or has no
// such item.
bool ChooseItem(ui::Form& form, const std::string& name, const std::string& text);

// Runs one tick of a form's timer, whether it runs or not.
void FireTimer(ui::Form& form, const std::string& name);

// List rows as the user would: the row becomes current, then the event fires.
void ClickRow(ui::Form& form, const std::string& list, int row);
void DoubleClickRow(ui::Form& form, const std::string& list, int row);
void RightClickRow(ui::Form& form, const std::string& list, int row);

// Presses the left button on widget at its centre, moves by delta and releases.
void DragBy(QWidget* widget, QPoint delta);

}  // namespace shiliu::test
