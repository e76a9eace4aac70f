#pragma once

#include <QObject>
#include <QPointer>
#include <map>
#include <string>

#include "ui/form_table.h"

class QWidget;

namespace shiliu::ui {

// Dynamic property of a list view: whether its rows carry a check mark in column 0.
inline constexpr char kRowChecksProperty[] = "shiliuRowChecks";

// Creates the controls of a form on window, each named by its form name (objectName),
// placed and sized as the form says (a control in a shape or picture box is cut to the
// box's area), with its design-time text, visibility, pictures,
// list columns and timer periods. Controls earlier in the form lie above later ones, as
// the forms expect (the loading picture above the cover box it sits on, the cover boxes
// above the browser area). Timers with a design-time period start running.
std::map<std::string, QPointer<QObject>> BuildControls(const FormSpec& form, QWidget* window);

// The text a label shows for a stored text: CR LF line breaks become plain line breaks.
QString DisplayText(const std::string& text);

}  // namespace shiliu::ui
