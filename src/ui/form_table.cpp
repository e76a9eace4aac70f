/*
 * Parses a form table of tab-separated lines into a FormSpec. The first row that is not blank or a
 * comment is the window; each later row is a control with kind, name, parent, place "left,top",
 * size "WxH", text and key=value properties. Parsing stops at the first bad row and reports its
 * 1-based line number. A control's kind must be known, its name non-empty and unique, and its
 * parent an earlier shape or picture box, so a builder can always find a parent that already
 * exists.
 */
#include "ui/form_table.h"

#include <charconv>
#include <set>

namespace shiliu::ui {
namespace {

// The window kind is not in this set, so a second window row fails as an unknown kind.
const std::set<std::string, std::less<>> kKinds = {
    "超级按钮", "图形按钮", "标签",       "透明标签", "图片框",     "外形框", "选择框",
    "单选框",   "编辑框",   "超级列表框", "时钟",     "通用对话框", "客户",   "组合框"};

bool IsContainerKind(const std::string& kind) { return kind == "图片框" || kind == "外形框"; }

// Always yields at least one part: "a,,b" gives "a", "", "b", and empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    switch (text[++i]) {
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        out += '\\';
        out += text[i];
    }
  }
  return out;
}

bool ParseInt(std::string_view text, int& value) {
  const auto* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // The whole field must be digits, so "12px" and "" both fail.
  return result.ec == std::errc() && result.ptr == end && value >= 0;
}

// "a<sep>b" into two non-negative integers; an empty field leaves both at 0.
bool ParsePair(std::string_view text, char separator, int& a, int& b) {
  // An empty field is accepted and leaves a and b unchanged; "1,2,3" fails because it splits into
  // three parts.
  if (text.empty()) return true;
  const auto parts = Split(text, separator);
  return parts.size() == 2 && ParseInt(parts[0], a) && ParseInt(parts[1], b);
}

}  // namespace

std::string ControlSpec::property(const std::string& key, const std::string& fallback) const {
  const auto it = properties.find(key);
  // A key that is present with an empty value returns that empty value, not the fallback.
  return it == properties.end() ? fallback : it->second;
}

std::vector<ColumnSpec> ControlSpec::columns() const {
  std::vector<ColumnSpec> result;
  const std::string text = property("columns");
  if (text.empty()) return result;
  // Each item is header[:width[:alignment]], e.g. "Name:120:1" gives width 120 and alignment 1. A
  // bad number does not reject the column.
  for (const auto item : Split(text, ',')) {
    const auto fields = Split(item, ':');
    ColumnSpec column;
    column.header = std::string(fields[0]);
    if (fields.size() > 1) ParseInt(fields[1], column.width);
    if (fields.size() > 2) ParseInt(fields[2], column.alignment);
    result.push_back(column);
  }
  return result;
}

FormTableResult ParseFormTable(std::string_view text) {
  FormTableResult result;
  FormSpec form;
  bool haveWindow = false;
  std::set<std::string> names;
  std::set<std::string> containers;
  int lineNumber = 0;
  // Returns the result with only the error set, because form is moved into it only after the last
  // row.
  auto fail = [&](const std::string& why) {
    result.error = "line " + std::to_string(lineNumber) + ": " + why;
    return result;
  };

  for (auto line : Split(text, '\n')) {
    ++lineNumber;
    // The carriage return of a CR LF line is trimmed. Skipped lines are still counted, so reported
    // numbers match the file.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const auto fields = Split(line, '\t');
    if (fields.size() < 6) return fail("expected at least 6 tab-separated fields");

    ControlSpec control;
    control.kind = std::string(fields[0]);
    control.name = std::string(fields[1]);
    control.parent = std::string(fields[2]);
    if (!ParsePair(fields[3], ',', control.left, control.top)) return fail("bad place");
    if (!ParsePair(fields[4], 'x', control.width, control.height)) return fail("bad size");
    control.text = Unescape(fields[5]);
    for (size_t i = 6; i < fields.size(); ++i) {
      const size_t eq = fields[i].find('=');
      // The key ends at the first '=', so a value may contain '='. A repeated key keeps the last
      // value.
      if (eq == std::string_view::npos) return fail("property without '='");
      control.properties[std::string(fields[i].substr(0, eq))] = Unescape(fields[i].substr(eq + 1));
    }

    // The window row is not added to controls, and its parent, place and properties are not used.
    if (!haveWindow) {
      if (control.kind != "窗口") return fail("the first row must be the window (窗口)");
      form.key = control.name;
      form.title = control.text;
      form.width = control.width;
      form.height = control.height;
      haveWindow = true;
      continue;
    }
    if (kKinds.count(control.kind) == 0) return fail("unknown kind " + control.kind);
    if (control.name.empty()) return fail("control without a name");
    if (!names.insert(control.name).second) return fail("duplicate name " + control.name);
    // Containers holds only earlier boxes, so a control cannot name itself or a later box as its
    // parent.
    if (!control.parent.empty() && containers.count(control.parent) == 0)
      return fail("parent " + control.parent + " is not an earlier shape or picture box");
    if (IsContainerKind(control.kind)) containers.insert(control.name);
    form.controls.push_back(std::move(control));
  }
  // Text that is empty or holds only comments ends here.
  if (!haveWindow) return fail("no window row");
  result.form = std::move(form);
  return result;
}

}  // namespace shiliu::ui
