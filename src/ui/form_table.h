#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text form of a window's form: one line per control, in the order of the form.
//
//   # comment                  (lines starting with '#' and blank lines are skipped)
//   窗口<TAB>key<TAB><TAB>0,0<TAB>869x490<TAB>title
//   kind<TAB>name<TAB>parent<TAB>left,top<TAB>WxH<TAB>text[<TAB>key=value ...]
//
// The first row is the window itself (kind "窗口"): its key names the window and its text
// is the caption. Kinds are the toolkit's kind names ("超级按钮", "透明标签", ...). Parent
// is empty for the window's client area or the name of an earlier shape box or picture
// box. Place and size may be empty for invisible components (timers, dialogs). In the
// text and in property values "\r", "\n", "\t" and "\\" stand for CR, LF, TAB and a
// backslash. Properties:
//   period=ms                a timer's period at design time (0 = stopped)
//   visible=0, enabled=0     a control that starts hidden or disabled
//   picture=:/path           a design-time picture from the program's resources
//   hover=:/path             a picture button's picture under the pointer
//   glyph=minimize|close     what a picture button draws while it has no picture
//   framed=1                 a picture box with a tinted background (cover areas)
//   tone=title|quote|muted   a label's text style
//   columns=h:w[:a],...      a list view's column headers, widths (0 hides) and
//                            alignments (0 left, 1 right)
//   title=, filename=, filter=, ext=   a file dialog's settings

namespace shiliu::ui {

struct ColumnSpec {
  std::string header;
  int width = 0;
  int alignment = 0;  // 0 left, 1 right
};

struct ControlSpec {
  std::string kind;
  std::string name;
  std::string parent;  // empty: the window's client area
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::string text;
  std::map<std::string, std::string> properties;

  // The property's value, or fallback when the row does not set it.
  std::string property(const std::string& key, const std::string& fallback = "") const;
  std::vector<ColumnSpec> columns() const;
};

struct FormSpec {
  std::string key;    // the window's name in the table, e.g. "VideoWindow"
  std::string title;  // caption
  int width = 0;      // client area
  int height = 0;
  std::vector<ControlSpec> controls;  // in form order, the window row excluded
};

struct FormTableResult {
  std::optional<FormSpec> form;
  std::string error;  // what is wrong and on which line, when form is empty
};

// Reads a form table (UTF-8). Rejects unknown kinds, duplicate names, a parent that is not
// an earlier shape box or picture box, and malformed places, sizes or columns.
FormTableResult ParseFormTable(std::string_view text);

}  // namespace shiliu::ui
