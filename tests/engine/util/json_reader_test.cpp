/*
 * Feeds JSON text and values to the reader functions and compares the results and the wording of
 * their errors. ParseJson turns text into a result that holds a value or an error; the Read
 * functions then take a member by name, while AsInt32 and AsFloat take a bare value and give an
 * empty optional when it does not fit. The tests of the Read functions mostly build their
 * documents with nlohmann's json::parse, so they do not depend on ParseJson's stricter checks. The
 * last test writes text and reads it back.
 */
#include "engine/util/json_reader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/json_writer.h"

namespace Engine {
namespace {

using nlohmann::json;

TEST(JsonReaderTest, ParsesWellFormedText) {
  auto parsed = ParseJson(R"({"Money": 5, "Names": ["a", "b"], "Nested": {"x": [1, {"y": null}]}})");
  ASSERT_TRUE(parsed) << parsed.Error();
  EXPECT_EQ(parsed.Value()["Money"], 5);
  EXPECT_EQ(parsed.Value()["Nested"]["x"][1]["y"], nullptr);
}

TEST(JsonReaderTest, RejectsMalformedTextWithoutThrowing) {
  // The texts with a NUL inside pass their length explicitly, since a std::string built from a
  // plain literal would stop at the NUL. The length counts the NUL: {"a":1} is 7 characters, the
  // NUL 1 and "anything" 8, which makes 16. A wrong number would cut the case short or read past
  // the literal.
  const std::string cases[] = {
      "",
      "{",
      R"({"a": 1,})",
      R"({"a": 1} trailing)",
      R"({"a": "unterminated)",
      "{\"a\": \"\xff\xfe\"}",  // invalid UTF-8
      "nul",
      std::string("{\"a\":\0 1}", 9),
      R"({"a": 1} {})",
      R"({"a": 1 /* note */})",
      "// note\n{}",
      R"({"a": 1, "a": 1})",
      R"({"o": [{"k": 1, "k": 2}]})",
      // A raw NUL is no more the end of the text than any other byte.
      std::string("{\"a\":1}\0anything", 16),
      std::string("{\"a\":1}\0", 8),
      std::string("[1,\0 2]", 7),
      std::string("[\"a\0b\"]", 7),
  };
  for (const std::string& text : cases) {
    auto parsed = ParseJson(text);
    EXPECT_FALSE(parsed) << text;
    EXPECT_FALSE(parsed.Error().empty()) << text;
  }
}

TEST(JsonReaderTest, ParseErrorsSayWhatIsWrong) {
  struct Case {
    std::string text;
    std::string error;  // the whole message, or its start where it ends with "..."
  };
  // These are parsed with a depth limit of 2, so the object inside an object is still allowed and
  // its repeated member is what gets reported, while [[[1]]] is one level too deep. In the case
  // with x\ny the parsed name holds a real newline, which the message must show escaped again.
  const Case cases[] = {
      {R"({"Money": 5, "Money": 6})", "member 'Money' appears twice"},
      {R"({"a": {"b": 1, "b": 2}})", "member 'b' appears twice"},
      {"{\"x\\ny\": 1, \"x\\ny\": 2}", R"(member 'x\ny' appears twice)"},
      {"[[[1]]]", "nested deeper than 2 levels"},
      {R"({"a": 1} x)", "not valid JSON: ..."},
      {"{\"\xff\": 1}", "not valid JSON: ..."},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseJson(c.text, 2);
    ASSERT_FALSE(parsed) << c.text;
    // Dropping the three dots leaves the fixed start "not valid JSON: ", because the rest is the
    // parser's own wording. The library's "[json.exception" tag must not reach the message.
    if (c.error.ends_with("...")) {
      EXPECT_TRUE(parsed.Error().starts_with(c.error.substr(0, c.error.size() - 3))) << parsed.Error();
      EXPECT_EQ(parsed.Error().find("[json.exception"), std::string::npos) << parsed.Error();
    } else {
      EXPECT_EQ(parsed.Error(), c.error) << c.text;
    }
  }
  // The same name in different objects, or as a value, is no repetition.
  EXPECT_TRUE(ParseJson(R"([{"a": 1}, {"a": {"a": "a"}}])"));
}

TEST(JsonReaderTest, LoneSurrogateEscapesBecomeTheReplacementCharacter) {
  const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    const char* text;  // a JSON string
    std::string value;
  };
  const Case cases[] = {
      {R"("\ud800")", replacement},
      {R"("\udfff")", replacement},
      {R"("\uDBFF")", replacement},
      {R"("a\ud83d")", "a" + replacement},
      {R"("\ude00b")", replacement + "b"},
      {R"("\ud800\ud800")", replacement + replacement},
      {R"("\udc00\ud800")", replacement + replacement},
      {R"("\ud800\u0041")", replacement + "A"},
      {R"("\ud800\n")", replacement + "\n"},
      {R"("\ud83d\udc00\udc00")", "\xF0\x9F\x90\x80" + replacement},
      {R"("\\\ud800")", "\\" + replacement},
      // What stays as it was: a whole pair, and escaped backslashes before a "u".
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
      {R"("\\ud800")", R"(\ud800)"},
      {R"("\\\\ud800")", R"(\\ud800)"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseJson(std::string("{\"k\":") + c.text + "}");
    ASSERT_TRUE(parsed) << c.text << " -> " << parsed.Error();
    EXPECT_EQ(parsed.Value()["k"], c.value) << c.text;
  }

  // Member names too; two of them that become the same name are the same member twice.
  const auto named = ParseJson(R"({"\ud800x": 1, "y": "\udfff"})");
  ASSERT_TRUE(named) << named.Error();
  EXPECT_EQ(named.Value()[replacement + "x"], 1);
  // Both names turn into U+FFFD, so the check for repeated members has to see the names after the
  // replacement, not as they were spelled.
  EXPECT_EQ(ParseJson(R"({"\ud800": 1, "\udfff": 2})").Error(), "member '\\ufffd' appears twice");
  // Text that is malformed for another reason stays refused.
  EXPECT_FALSE(ParseJson(R"(["\ud800)"));
  // The escape stands outside a string here, and on the next line it has only two of its four hex
  // digits; neither may be repaired into a replacement character.
  EXPECT_FALSE(ParseJson(R"(\ud800)"));
  EXPECT_FALSE(ParseJson(R"(["\ud8"])"));
}

// Wraps the number 1 in `depth` pairs: Nested(2, "[", "]") gives [[1]]. For objects `open` carries
// the member name as well.
std::string Nested(int depth, std::string_view open, std::string_view close) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += "1";
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(JsonReaderTest, BoundsTheNestingDepth) {
  // The limit is inclusive: 8 levels pass with a limit of 8 and 9 do not, with objects counted
  // like arrays.
  EXPECT_TRUE(ParseJson(Nested(8, "[", "]"), 8));
  EXPECT_FALSE(ParseJson(Nested(9, "[", "]"), 8));
  EXPECT_FALSE(ParseJson(Nested(9, "{\"k\":", "}"), 8));
  // Brackets inside strings, escaped quotes included, are not nesting.
  EXPECT_TRUE(ParseJson(R"(["[[[[\"{{{{", "]]]]"])", 2));

  // No limit is passed, so the default of 64 applies. The brackets are never closed either, yet
  // the error must be about depth, which means the limit takes effect before the end of the text
  // is reached.
  auto hostile = ParseJson(std::string(1'000'000, '['));
  ASSERT_FALSE(hostile);
  EXPECT_NE(hostile.Error().find("nested deeper than 64"), std::string::npos) << hostile.Error();
}

// `value` matters only when `ok` is true, and `errorPart` only when it is false; the latter may be
// any piece of the message.
struct Int32Case {
  const char* document;
  bool ok;
  std::int32_t value;
  const char* errorPart;
};

TEST(JsonReaderTest, ReadInt32ChecksTypeAndRange) {
  // The smallest value is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int
  // literal. 3.0 and 1e3 are whole numbers but are stored as floats, so they are refused. Names
  // match by exact case, so "money" leaves "Money" missing.
  const Int32Case cases[] = {
      {R"({"Money": 42})", true, 42, ""},
      {R"({"Money": -7})", true, -7, ""},
      {R"({"Money": 2147483647})", true, 2147483647, ""},
      {R"({"Money": -2147483648})", true, -2147483647 - 1, ""},
      {R"({"Money": 2147483648})", false, 0, "member 'Money': 2147483648 is outside the 32-bit integer range"},
      {R"({"Money": -2147483649})", false, 0, "outside the 32-bit integer range"},
      {R"({"Money": 18446744073709551615})", false, 0, "outside the 32-bit integer range"},
      {R"({"Money": 3.0})", false, 0, "member 'Money': expected a 32-bit integer, found a float"},
      {R"({"Money": 1e3})", false, 0, "found a float"},
      {R"({"Money": "5"})", false, 0, "found a string"},
      {R"({"Money": true})", false, 0, "found a boolean"},
      {R"({"Money": null})", false, 0, "found null"},
      {R"({"Money": [1]})", false, 0, "found an array"},
      {R"({"money": 1})", false, 0, "member 'Money': missing"},
      {R"([{"Money": 1}])", false, 0, "member 'Money': cannot be read from an array, expected an object"},
  };
  for (const Int32Case& c : cases) {
    const auto result = ReadInt32(json::parse(c.document), "Money");
    ASSERT_EQ(result.IsOk(), c.ok) << c.document << " -> " << result.Error();
    if (c.ok) {
      EXPECT_EQ(result.Value(), c.value) << c.document;
    } else {
      EXPECT_NE(result.Error().find(c.errorPart), std::string::npos) << c.document << " -> " << result.Error();
    }
  }
}

TEST(JsonReaderTest, ReadFloatAcceptsAnyNumberWithinTheFloatRange) {
  // The largest float is about 3.4028e38, so 3.4e38 fits and 1e39, though a valid double, does
  // not.
  const json document = json::parse(R"({"i": 3, "f": -0.25, "big": 1e39, "max": 3.4e38, "s": "1.5", "b": false})");
  EXPECT_EQ(ReadFloat(document, "i").Value(), 3.0f);
  EXPECT_EQ(ReadFloat(document, "f").Value(), -0.25f);
  EXPECT_TRUE(ReadFloat(document, "max"));
  EXPECT_EQ(ReadFloat(document, "big").Error(), "member 'big': 1e+39 is outside the float range");
  EXPECT_EQ(ReadFloat(document, "s").Error(), "member 's': expected a number, found a string");
  EXPECT_EQ(ReadFloat(document, "b").Error(), "member 'b': expected a number, found a boolean");

  // Text that overflows even a double must not come out as infinity.
  const auto huge = ParseJson(R"({"x": 1e400})");
  // Either outcome is accepted: ParseJson may refuse the number itself, or ReadFloat must.
  if (huge) {
    EXPECT_FALSE(ReadFloat(huge.Value(), "x"));
  }
}

TEST(JsonReaderTest, AsInt32AndAsFloatTakeOnlyWhatFits) {
  const json document = json::parse(R"([5, -2147483648, 2147483648, 5.0, 1e39, -0.5, "5", true, null])");
  // Both tables run parallel to the document's nine elements, and {} means no value. Element 3,
  // 5.0, shows the difference: it is no int32 but is the float 5. A new element needs an entry in
  // each table.
  const std::optional<std::int32_t> ints[] = {5, -2147483647 - 1, {}, {}, {}, {}, {}, {}, {}};
  const std::optional<float> floats[] = {5.0f, -2147483648.0f, 2147483648.0f, 5.0f, {}, -0.5f, {}, {}, {}};
  for (std::size_t i = 0; i < document.size(); ++i) {
    EXPECT_EQ(AsInt32(document[i]), ints[i]) << document[i];
    EXPECT_EQ(AsFloat(document[i]), floats[i]) << document[i];
  }
}

TEST(JsonReaderTest, DescriptionsAreShortPrintableAscii) {
  EXPECT_EQ(DescribeJson(json::parse(R"({"a":[1,2.5,"x"]})")), R"({"a":[1,2.5,"x"]})");
  EXPECT_EQ(DescribeJson(json("caf\u00e9\n")), R"("caf\u00e9\n")");
  // The cut comes after 60 characters, and the opening quote is one of them, so 59 letters remain
  // and the closing quote is lost. A member name is printed without quotes and keeps all 60.
  EXPECT_EQ(DescribeJson(json(std::string(100, 'a'))), "\"" + std::string(59, 'a') + "...");
  EXPECT_EQ(DescribeJson(json(std::string("\xff"))), R"("\ufffd")");

  EXPECT_EQ(PrintableMemberName("Money"), "Money");
  EXPECT_EQ(PrintableMemberName("Odd\nname\t\"q\""), R"(Odd\nname\t\"q\")");
  EXPECT_EQ(PrintableMemberName(std::string(100, 'n')), std::string(60, 'n') + "...");
  EXPECT_EQ(PrintableMemberName("\xff"), R"(\ufffd)");
}

TEST(JsonReaderTest, ReadBoolStringAndStringArrayCheckTheirTypes) {
  const json document = json::parse(R"({"On": true, "Zero": 0, "Name": "Ada", "Num": 1,
      "Names": ["a", "b"], "Mixed": ["a", 2], "NotArray": "a"})");
  EXPECT_TRUE(ReadBool(document, "On").Value());
  EXPECT_EQ(ReadBool(document, "Zero").Error(), "member 'Zero': expected a boolean, found an integer");
  EXPECT_EQ(ReadString(document, "Name").Value(), "Ada");
  EXPECT_EQ(ReadString(document, "Num").Error(), "member 'Num': expected a string, found an integer");
  EXPECT_EQ(ReadStringArray(document, "Names").Value(), (std::vector<std::string>{"a", "b"}));
  // The message gives the zero-based index of the first element that is not a string, here the 2
  // at index 1.
  EXPECT_EQ(ReadStringArray(document, "Mixed").Error(), "member 'Mixed'[1]: expected a string, found an integer");
  EXPECT_EQ(ReadStringArray(document, "NotArray").Error(),
            "member 'NotArray': expected an array of strings, found a string");
}

TEST(JsonReaderTest, FallbackIsUsedForMissingMembersOnly) {
  const json document = json::parse(R"({"Money": "lots", "Flag": true})");
  EXPECT_EQ(ReadInt32(document, "Level", 1).Value(), 1);
  EXPECT_EQ(ReadFloat(document, "Speed", 2.5f).Value(), 2.5f);
  EXPECT_EQ(ReadBool(document, "Sound", true).Value(), true);
  EXPECT_EQ(ReadString(document, "Name", "Player").Value(), "Player");
  EXPECT_EQ(ReadStringArray(document, "Skins", {"base"}).Value(), std::vector<std::string>{"base"});
  // The member exists with the wrong type, so the fallback must not hide the error. The same holds
  // below for a document that is not an object at all.
  EXPECT_FALSE(ReadInt32(document, "Money", 0));
  EXPECT_EQ(ReadBool(document, "Flag", false).Value(), true);
  EXPECT_FALSE(ReadString(json::array(), "Name", "Player"));
}

TEST(JsonWriterTest, WritesCompactTextAndReplacesInvalidUtf8) {
  json document = json::object();
  document["name"] = std::string("bad \xff byte");
  document["n"] = 1;
  std::string text;
  // By default nlohmann's dump throws on invalid UTF-8, so writing has to replace the byte
  // instead.
  ASSERT_NO_THROW(text = WriteCompact(document));
  // Members come out sorted by name, so "n" precedes "name" although it was set later.
  EXPECT_EQ(text, "{\"n\":1,\"name\":\"bad \xEF\xBF\xBD byte\"}");
  EXPECT_TRUE(ParseJson(text));
}

}  // namespace
}  // namespace Engine
