/*
 * Specifies JsonDocument through its public calls. Parse replaces the tree, and after a failure
 * reads give empty text until the next success. GetText, GetCount and GetMember follow dotted and
 * bracketed paths, AppendText adds strings to array members, and ToText writes compact JSON in
 * member order.
 */
#include "text/json_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shiliu {
namespace {

// A path to read and the text GetText should give for it.
struct PathCase {
  const char* path;
  const char* text;
};

// A parse failure is reported as a test failure, but the document is still returned so the test
// goes on.
JsonDocument Parsed(const std::string& text) {
  JsonDocument doc;
  EXPECT_TRUE(doc.Parse(text)) << text;
  return doc;
}

TEST(JsonDocument, ReadsValuesByPath) {
  const JsonDocument doc = Parsed(R"({"a":{"b":[10,"x",true]}})");
  // An array joins its elements with commas, an object gives "[object Object]", and a path that
  // reaches nothing gives empty text.
  const PathCase cases[] = {
      {"a.b[0]", "10"},         {"a.b[1]", "x"}, {"a.b[2]", "true"},     {"a.b", "10,x,true"},
      {"a", "[object Object]"}, {"a.c", ""},     {"z.y.x", ""},          {"a.b[3]", ""},
      {"a.b[0].c", ""},         {"a.b.c", ""},   {"['a']['b'][1]", "x"}, {"[\"a\"].b[2]", "true"},
  };
  for (const auto& c : cases) EXPECT_EQ(doc.GetText(c.path), c.text) << c.path;
  EXPECT_EQ(doc.GetCount("a.b"), 3);
  EXPECT_EQ(doc.GetCount("a"), 0);
  EXPECT_EQ(doc.GetCount("a.b[0]"), 0);
  EXPECT_EQ(doc.GetCount("nothing"), 0);
}

// Paths in the forms that page scripts and stored records use: dotted names, quoted bracket names,
// names with "$", non-ASCII names and names needing escapes.
TEST(JsonDocument, PathFormsOfPagesAndStoredRecords) {
  const JsonDocument doc = Parsed(R"({
    "app": {"videoDetail": {"desc": "标题 #话题", "video": {"playApi": "//v.example/play?id=1&r=2"}}},
    "user": {"avatar_168x168": {"url_list": ["https://p.example/a.jpeg"]}, "$id": 7},
    "aweme_list": [{"aweme_id": "7290000000000000001"}, {"aweme_id": "7290000000000000002"}],
    "mixInfo": {"data": [{"video": {"playApi": "//v.example/e0"}}, {"video": {"playApi": "//v.example/e1"}}]},
    "标题": ["第一"],
    "odd name": {"it's": 1, "say \"hi\"": 2, "back\\slash": 3, "line\nbreak": 4}
  })");
  const PathCase cases[] = {
      {"app.videoDetail.desc", "标题 #话题"},
      {"app.videoDetail.video.playApi", "//v.example/play?id=1&r=2"},
      {"user['avatar_168x168']['url_list'][0]", "https://p.example/a.jpeg"},
      {"user.$id", "7"},
      {"['aweme_list'][0]['aweme_id']", "7290000000000000001"},
      {"aweme_list[1].aweme_id", "7290000000000000002"},
      {"mixInfo.data[1].video.playApi", "//v.example/e1"},
      {"mixInfo.data[01].video.playApi", "//v.example/e1"},
      {"标题", "第一"},
      {"['标题']", "第一"},
      {"['odd name'][\"it's\"]", "1"},
      {"['odd name']['say \"hi\"']", "2"},
      {"['odd name']['it\\'s']", "1"},
      {"['odd name']['back\\\\slash']", "3"},
      {"['odd name']['line\\nbreak']", "4"},
  };
  // Inside a quoted bracket name a backslash escapes a quote, a backslash or "n" for a line break,
  // and "[01]" reads as index 1.
  for (const auto& c : cases) EXPECT_EQ(doc.GetText(c.path), c.text) << c.path;
}

TEST(JsonDocument, MalformedPathsNameNothing) {
  const JsonDocument doc = Parsed(R"({"a":{"b":[1,2]},"1a":5,"a b":6})");
  // "1a" and "a b" name existing members yet are refused as bare names. Indexes take no sign or
  // spaces, and an index too large to hold fails too.
  for (const char* path :
       {"a..b", ".a", "a.", "a[", "a[]", "a[x]", "a.b[0", "a.b[-1]", "a.b[ 0 ]", "1a", "a b",
        "a['b]", "a['b'", "a.b[99999999999999999999999999]", "a.b.0", "a.[0]", "a\\.b"}) {
    EXPECT_EQ(doc.GetText(path), "") << path;
    EXPECT_EQ(doc.GetCount(path), 0) << path;
    // GetMember of a malformed path gives a document whose ToText is empty, as for a missing
    // member.
    EXPECT_EQ(doc.GetMember(path).ToText(), "") << path;
  }
}

TEST(JsonDocument, RootForms) {
  JsonDocument doc;
  EXPECT_EQ(doc.ToText(), "{}");
  EXPECT_EQ(doc.GetText(""), "[object Object]");

  ASSERT_TRUE(doc.Parse("[1,[2,3]]"));
  // The flattened text holds all three numbers, while GetCount counts only the root's two top
  // elements.
  EXPECT_EQ(doc.GetText(""), "1,2,3");
  EXPECT_EQ(doc.GetCount(""), 2);
  EXPECT_EQ(doc.GetText("[1][0]"), "2");

  // A lone string is kept as the root; GetMember of a string member gives the same.
  ASSERT_TRUE(doc.Parse(R"(  "just text"  )"));
  EXPECT_EQ(doc.GetText(""), "just text");
  EXPECT_EQ(doc.ToText(), R"("just text")");
  EXPECT_EQ(Parsed(R"({"s":"member text"})").GetMember("s").GetText(""), "member text");
}

TEST(JsonDocument, FailedParseReadsEmptyUntilNextSuccess) {
  struct Case {
    std::string text;
    const char* toText;  // what the root serializes to afterwards
  } cases[] = {
      {"", ""},
      {"not json", "null"},
      {"{\"a\":1", "null"},
      {"{\"a\":1} x", "null"},
      {"{'a':1}", "null"},
      {"null", "null"},
      {"   ", "null"},
      {"[1,]", "null"},
      {"{\"a\":\"\xFF\"}", "null"},
      {std::string("\0{\"a\":1}", 8), ""},  // the text ends at its first zero byte
  };
  for (const auto& c : cases) {
    JsonDocument doc = Parsed(R"({"a":{"b":[1]}})");
    // The valid JSON "null", whitespace alone, trailing text, single quotes, a trailing comma and
    // a byte that is not UTF-8 all count as failures.
    EXPECT_FALSE(doc.Parse(c.text)) << c.text;
    EXPECT_EQ(doc.GetText("a"), "") << c.text;
    EXPECT_EQ(doc.GetText(""), "") << c.text;
    EXPECT_EQ(doc.GetCount("a.b"), 0) << c.text;
    // ToText gives "null" after most failures but empty text when the input is empty, including
    // input that is empty up to its first zero byte.
    EXPECT_EQ(doc.ToText(), c.toText) << c.text;
    EXPECT_FALSE(doc.AppendText("x", "a")) << c.text;
    EXPECT_TRUE(doc.Parse(R"({"a":"back"})"));
    EXPECT_EQ(doc.GetText("a"), "back");
  }
}

// Fractions and exponents come out as EcmaNumberToString writes them: "1.0" gives "1", "1e2" gives
// "100", and 123456789e13 reaches 1e21, so it takes exponent form.
TEST(JsonDocument, NumbersInScriptTextForm) {
  struct Case {
    const char* json;
    const char* text;
  } cases[] = {
      {"1080", "1080"},
      {"0", "0"},
      {"-3", "-3"},
      {"-0", "0"},
      {"0.5", "0.5"},
      {"1.0", "1"},
      {"1e2", "100"},
      {"-2.50", "-2.5"},
      {"0.1", "0.1"},
      {"123.456", "123.456"},
      {"1e21", "1e+21"},
      {"1e20", "100000000000000000000"},
      {"123456789e13", "1.23456789e+21"},
      {"0.000001", "0.000001"},
      {"1e-7", "1e-7"},
      {"-1.5e-7", "-1.5e-7"},
      {"1.7976931348623157e308", "1.7976931348623157e+308"},
      {"5e-324", "5e-324"},
      // Integers keep every digit, also beyond what a double holds exactly.
      {"9007199254740993", "9007199254740993"},
      {"18446744073709551615", "18446744073709551615"},
      {"-9223372036854775808", "-9223372036854775808"},
  };
  // Each number is checked through GetText, through a GetMember copy and inside the whole
  // document, so all three must agree.
  for (const auto& c : cases) {
    JsonDocument doc = Parsed(std::string("{\"n\":") + c.json + "}");
    EXPECT_EQ(doc.GetText("n"), c.text) << c.json;
    EXPECT_EQ(doc.GetMember("n").ToText(), c.text) << c.json;
    EXPECT_EQ(doc.ToText(), std::string("{\"n\":") + c.text + "}") << c.json;
  }
}

TEST(JsonDocument, ArrayTextFormFlattensNestedArrays) {
  const JsonDocument doc = Parsed(R"([[1,2],[3,[null,4]],{"a":1},null,"x",false,[]])");
  // Null and an empty array each add an empty item, and nested arrays expand in place, so seven
  // top elements give ten comma-separated items.
  EXPECT_EQ(doc.GetText(""), "1,2,3,,4,[object Object],,x,false,");
}

TEST(JsonDocument, SerializesCompactlyInMemberOrder) {
  const std::string text = R"({"z":1,"a":[true,false,null,{}],"m":{"y":"s","b":[]},"标题":"中文"})";
  const JsonDocument doc = Parsed(text);
  // Members stay in the order first seen, not sorted, and non-ASCII text stays raw UTF-8.
  EXPECT_EQ(doc.ToText(), text);
  EXPECT_EQ(Parsed(" {\n \"b\" : 1 ,\t\"a\" : [ 2 , 3 ] }\r\n").ToText(), R"({"b":1,"a":[2,3]})");
  // A repeated name keeps its first place and takes the last value.
  EXPECT_EQ(Parsed(R"({"a":1,"b":2,"a":3})").ToText(), R"({"a":3,"b":2})");
}

TEST(JsonDocument, SerializerEscaping) {
  struct Case {
    std::string text;
    std::string json;
  } cases[] = {
      {"it's", R"("it's")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"C:\\dir", R"("C:\\dir")"},
      {"a/b", R"("a/b")"},
      {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
      {std::string("\0\x01\x1f\x7f", 4), R"("\u0000\u0001\u001f\u007f")"},
      {"\xC2\x85\xC2\xA0\xC2\xAD", "\"\\u0085\xC2\xA0\\u00ad\""},  // NEL, NBSP, soft hyphen
      {"\xD8\x80\xDC\x8F", R"("\u0600\u070f")"},
      {"\xE2\x80\x8B\xE2\x80\x8C\xE2\x80\xA8\xE2\x80\xAF\xE2\x81\xA0",
       "\"\xE2\x80\x8B\\u200c\\u2028\\u202f\\u2060\""},
      {"\xEF\xBB\xBF\xEF\xBF\xB0\xEF\xBF\xBF\xEF\xBF\xAF", "\"\\ufeff\\ufff0\\uffff\xEF\xBF\xAF\""},
      {"中文 \xF0\x9F\x98\x80", "\"中文 \xF0\x9F\x98\x80\""},  // written unchanged
      {"a\xFF"
       "b\xE4\xB8",
       R"("a?b??")"},  // each byte that is not UTF-8 becomes "?"
  };
  for (const auto& c : cases) {
    JsonDocument doc(Parsed("[]"));
    // On the empty root array, index 0 is one past the end, so AppendText adds a new one-element
    // array there, hence the double brackets.
    ASSERT_TRUE(doc.AppendText(c.text, "[0]"));
    EXPECT_EQ(doc.ToText(), "[[" + c.json + "]]") << c.text;
    // What ToText writes always reads back.
    EXPECT_TRUE(doc.Parse(doc.ToText())) << c.text;
  }
}

TEST(JsonDocument, AppendTextBuildsOneElementArrays) {
  JsonDocument doc;
  // A missing member of an object is created as a one-element array, and a second call with the
  // same name in bracket form appends to it.
  ASSERT_TRUE(doc.AppendText("第一", "标题"));
  EXPECT_EQ(doc.ToText(), R"({"标题":["第一"]})");
  ASSERT_TRUE(doc.AppendText("第二", "['标题']"));
  EXPECT_EQ(doc.ToText(), R"({"标题":["第一","第二"]})");
  EXPECT_EQ(doc.GetCount("标题"), 2);

  // A member that holds anything but an array is replaced by a fresh one.
  ASSERT_TRUE(doc.Parse(R"({"s":"old","o":{"k":1},"n":null,"keep":[1]})"));
  for (const char* path : {"s", "o", "n", "new"}) EXPECT_TRUE(doc.AppendText("v", path)) << path;
  EXPECT_TRUE(doc.AppendText("v", "keep"));
  EXPECT_EQ(doc.ToText(), R"({"s":["v"],"o":["v"],"n":["v"],"keep":[1,"v"],"new":["v"]})");
  doc.Clear();
  EXPECT_EQ(doc.ToText(), "{}");
}

TEST(JsonDocument, AppendTextNeedsAnExistingParent) {
  JsonDocument doc = Parsed(R"({"a":{"list":[0]},"s":"text"})");
  const struct {
    const char* path;
    bool added;
  } cases[] = {
      {"a.b", true},
      {"a.list[0]", true},
      {"a.list[1]", true},
      {"a.list[3]", false},
      {"x.y", false},
      {"s.y", false},
      {"a.list.y", false},
      {"a[0]", false},
      {"", false},
      {"a..b", false},
      // Names are kept as UTF-8, so that no two members ever serialize to the same name.
      {"a.bad\x9b", false},
      {"\x86", false},
  };
  // The parent must already exist and be an object for a name or an array for an index. An index
  // may name an existing element, which is replaced by a new array, or the one past the end. Any
  // other path returns false and leaves the document unchanged.
  for (const auto& c : cases) EXPECT_EQ(doc.AppendText("t", c.path), c.added) << c.path;
  EXPECT_EQ(doc.ToText(), R"({"a":{"list":[["t"],["t"]],"b":["t"]},"s":"text"})");
}

TEST(JsonDocument, AppendedTextIsStoredUnchanged) {
  const std::string text = "it's \"quoted\" C:\\path\r\nnext line\ttab & 中文";
  JsonDocument doc;
  ASSERT_TRUE(doc.AppendText(text, "标题"));
  EXPECT_EQ(doc.GetText("['标题']"), text);
  EXPECT_EQ(doc.ToText(), R"({"标题":["it's \"quoted\" C:\\path\r\nnext line\ttab & 中文"]})");
}

TEST(JsonDocument, GetMemberCopiesTheValue) {
  JsonDocument doc = Parsed(R"({"video":{"height":1080,"ratio":0.5,"name":"a\"b","none":null,
                                       "size":{"w":1,"h":[2]}}})");
  EXPECT_EQ(doc.GetMember("video.height").ToText(), "1080");
  EXPECT_EQ(doc.GetMember("video.ratio").ToText(), "0.5");
  EXPECT_EQ(doc.GetMember("video.name").ToText(), R"("a\"b")");
  EXPECT_EQ(doc.GetMember("video.none").ToText(), "null");
  // A missing path gives an empty document whose ToText is empty text, not "null", and which
  // refuses AppendText.
  EXPECT_EQ(doc.GetMember("video.missing").ToText(), "");

  JsonDocument size = doc.GetMember("video.size");
  EXPECT_EQ(size.ToText(), R"({"w":1,"h":[2]})");
  EXPECT_EQ(size.GetText("h"), "2");
  // The copy is independent of the document it came from.
  ASSERT_TRUE(size.AppendText("x", "h"));
  EXPECT_EQ(doc.GetText("video.size.h"), "2");

  JsonDocument missing = doc.GetMember("video.missing");
  EXPECT_EQ(missing.GetText(""), "");
  EXPECT_FALSE(missing.AppendText("x", "a"));
}

TEST(JsonDocument, TextsComeOutWithinGbk) {
  const JsonDocument doc = Parsed(
      "{\"zh\":\"中文，标点\",\"emoji\":\"a\\ud83d\\ude00b\",\"thai\":\"\xE0\xB8\x81\","
      "\"list\":[\"\xF0\x9F\x98\x80\",\"é\"]}");
  // An emoji gives two question marks whether written raw or as an escaped surrogate pair, a
  // character GBK lacks gives one, and é survives.
  EXPECT_EQ(doc.GetText("zh"), "中文，标点");
  EXPECT_EQ(doc.GetText("emoji"), "a??b");
  EXPECT_EQ(doc.GetText("thai"), "?");
  EXPECT_EQ(doc.GetText("list"), "??,é");
  EXPECT_EQ(Parsed(R"(["a\u0000b"])").GetText("[0]"), "a");
  // The document itself keeps every character.
  EXPECT_NE(doc.ToText().find("a\xF0\x9F\x98\x80"
                              "b"),
            std::string::npos);
}

TEST(JsonDocument, StoredListsRoundTrip) {
  // A history record and an exported episode are each built by appending one text under
  // each member, written with ToText and read back by Parse into another document.
  struct Record {
    std::vector<std::pair<std::string, std::string>> members;
  } records[] = {
      {{{"标题", "周末 \"vlog\" 第1期 — it's here"},
        {"封面", "https://p3.example/obj/cover~tplv.jpeg?x-expires=1&sign=a%2Fb"},
        {"视频", "https://www.example.com/aweme/v1/play/?video_id=v0200&ratio=1080p&line=0"},
        {"音频", ""},
        {"原链", "https://v.example.com/AbC123/ 复制此链接"},
        {"横竖", "1"}}},
      {{{"集", "12"},
        {"标题", "第十二集\\结局\t（下）"},
        {"封面", "https://p9.example/c.jpeg"},
        {"视频", "https://v26.example/video/tos/abc/?a=6383&br=1200"},
        {"音频", "https://sf3.example/obj/ies-music/7.mp3"},
        {"横竖", "0"}}},
  };
  for (const auto& record : records) {
    JsonDocument writer;
    // One AppendText per name makes each member a one-element array, so GetText of it gives the
    // text back.
    for (const auto& [name, text] : record.members) ASSERT_TRUE(writer.AppendText(text, name));
    const std::string stored = writer.ToText();
    EXPECT_EQ(stored.find_first_of("\r\n\t"), std::string::npos);  // one INI line
    writer.Clear();

    JsonDocument reader;
    ASSERT_TRUE(reader.Parse(stored)) << stored;
    EXPECT_EQ(reader.ToText(), stored);
    for (const auto& [name, text] : record.members) {
      // The bare form finds these names too, since none holds a dot, bracket, quote or space, and
      // none starts with a digit.
      EXPECT_EQ(reader.GetText("['" + name + "']"), text) << name;
      EXPECT_EQ(reader.GetText(name), text) << name;
    }
  }
}

TEST(JsonDocument, NestingDepthIsBounded) {
  const auto nested = [](size_t depth, char open, char close, const std::string& inner) {
    return std::string(depth, open) + inner + std::string(depth, close);
  };
  JsonDocument doc;
  // Depth far beyond kMaxDepth must fail without a crash and leave the failed state, in which
  // ToText gives "null".
  EXPECT_FALSE(doc.Parse(nested(100000, '[', ']', "1")));
  EXPECT_EQ(doc.ToText(), "null");
  EXPECT_EQ(doc.GetText("[0]"), "");
  // Unclosed brackets are no deeper parse either.
  EXPECT_FALSE(doc.Parse(std::string(100000, '[')));
  EXPECT_FALSE(doc.Parse(std::string(100000, '{')));

  std::string deepObjects = "1";
  for (size_t i = 0; i < JsonDocument::kMaxDepth + 1; ++i)
    deepObjects = "{\"a\":" + deepObjects + "}";
  EXPECT_FALSE(doc.Parse(deepObjects));

  const size_t limit = JsonDocument::kMaxDepth;
  // Exactly kMaxDepth nested arrays still parse and read back by a path of as many indexes, while
  // one more level fails.
  ASSERT_TRUE(doc.Parse(nested(limit, '[', ']', "7")));
  std::string path;
  for (size_t i = 0; i < limit; ++i) path += "[0]";
  EXPECT_EQ(doc.GetText(path), "7");
  EXPECT_EQ(doc.GetMember("[0]").ToText(), nested(limit - 1, '[', ']', "7"));
  EXPECT_FALSE(doc.Parse(nested(limit + 1, '[', ']', "7")));

  // Nothing after a zero byte is read, so nothing there counts either.
  ASSERT_TRUE(doc.Parse(std::string("5.5\0", 4) + std::string(100000, '[')));
  EXPECT_EQ(doc.GetText(""), "5.5");

  // Brackets inside strings, escaped quotes included, are text and do not count.
  const std::string inString = "[\"\\\"" + std::string(100000, '[') + "\"]";
  ASSERT_TRUE(doc.Parse(inString));
  // The string holds the escaped quote as one character plus 100000 brackets, 100001 in all.
  EXPECT_EQ(doc.GetText("[0]").size(), 100001u);
}

}  // namespace
}  // namespace shiliu
