#include "ui/form_table.h"

#include <gtest/gtest.h>

#include <string>

namespace shiliu::ui {
namespace {

// The smallest valid window row. The broken cases add it in front, so each one fails for its own
// reason and not for a missing window.
const std::string kWindow = "窗口\tW\t\t0,0\t100x50\t标题\n";

// The clock row has empty place and size fields and still parses. The list's columns property
// reads as header:width with an optional third alignment field, as "状态:50:1" shows.
TEST(FormTable, ReadsRowsPropertiesAndEscapes) {
  const auto result =
      ParseFormTable("# comment\n\n" + kWindow +
                     "外形框\t框\t\t1,2\t30x40\t\n"
                     "透明标签\t字\t框\t3,4\t5x6\t 一\\r\\n二\\\\\tvisible=0\ttone=title\n"
                     "超级列表框\t表\t\t0,0\t9x9\t\tcolumns=i:20,状态:50:1,隐:0\n"
                     "时钟\t钟\t\t\t\t\tperiod=1000\r\n");
  ASSERT_TRUE(result.form) << result.error;
  const FormSpec& form = *result.form;
  EXPECT_EQ(form.key, "W");
  EXPECT_EQ(form.title, "标题");
  EXPECT_EQ(form.width, 100);
  EXPECT_EQ(form.height, 50);
  // The window row gives the form's own fields, so only the four control rows become controls.
  ASSERT_EQ(form.controls.size(), 4u);
  const ControlSpec& label = form.controls[1];
  EXPECT_EQ(label.parent, "框");
  EXPECT_EQ(label.left, 3);
  EXPECT_EQ(label.height, 6);
  EXPECT_EQ(label.text, " 一\r\n二\\");
  EXPECT_EQ(label.property("visible"), "0");
  EXPECT_EQ(label.property("missing", "x"), "x");
  // The column "隐:0" has no alignment field and keeps width 0.
  const auto columns = form.controls[2].columns();
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[1].header, "状态");
  EXPECT_EQ(columns[1].width, 50);
  EXPECT_EQ(columns[1].alignment, 1);
  EXPECT_EQ(columns[2].width, 0);
  EXPECT_EQ(form.controls[3].property("period"), "1000");
}

// The cases show these rules: a parent must be a shape box (外形框) named in an earlier row; names
// are unique; a place uses a comma; a size is not negative; a control row has at least the text
// field; and each property holds "=".
TEST(FormTable, RejectsBrokenTables) {
  const struct {
    const char* why;
    std::string table;
  } cases[] = {
      {"no window row", "标签\tA\t\t0,0\t1x1\t\n"},
      {"unknown kind", kWindow + "按钮\tA\t\t0,0\t1x1\t\n"},
      {"duplicate name", kWindow + "标签\tA\t\t0,0\t1x1\t\n标签\tA\t\t0,0\t1x1\t\n"},
      {"parent not a box", kWindow + "标签\tA\t\t0,0\t1x1\t\n标签\tB\tA\t0,0\t1x1\t\n"},
      {"parent after child", kWindow + "标签\tB\t框\t0,0\t1x1\t\n外形框\t框\t\t0,0\t1x1\t\n"},
      {"bad place", kWindow + "标签\tA\t\t0;0\t1x1\t\n"},
      {"negative size", kWindow + "标签\tA\t\t0,0\t-1x1\t\n"},
      {"too few fields", kWindow + "标签\tA\t\t0,0\n"},
      {"property without =", kWindow + "标签\tA\t\t0,0\t1x1\t\tvisible\n"},
      {"empty", ""},
  };
  // Every broken table must give no form and a message saying why.
  for (const auto& c : cases) {
    const auto result = ParseFormTable(c.table);
    EXPECT_FALSE(result.form) << c.why;
    EXPECT_FALSE(result.error.empty()) << c.why;
  }
}

}  // namespace
}  // namespace shiliu::ui
