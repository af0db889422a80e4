#include "foundation/json/fast_json.h"

#include "foundation/json/json_limits.h"

#include <simdjson.h>

#include <gtest/gtest.h>

#include <optional>

namespace halvoren::foundation {
namespace {

QByteArray nestedArrays(int levels) {
  return QByteArray("[").repeated(levels) + QByteArray("]").repeated(levels);
}

// The tree parseFastJson gives for `text`, or none when it leaves the text to parseJson.
std::optional<Json> fastTree(const QByteArray& text) {
  std::optional<Json> tree;
  if (!parseFastJson(text, [&](const simdjson::dom::element& root) { tree = fastJsonTree(root); })) return {};
  return tree;
}

// Whatever the fast parser accepts, parseJson reads to the same value; what it refuses is left to parseJson,
// which reads it or reports why not.
TEST(FastJsonTest, ReadsWhatParseJsonReadsOrLeavesTheTextToIt) {
  struct Case {
    const char* what;
    QByteArray text;
    bool fast;  // whether the fast parser reads it
  };
  const Case cases[] = {
      {"values of every kind", R"({"a":1,"b":[true,false,null,"x"],"c":{"d":-2.5,"e":"Ёлка 👍"}})", true},
      {"escapes", R"(["\n\t\"\\\/\u00e9\u0000"])", true},
      {"repeated key: first position, last value", R"({"a":1,"b":2,"a":{"c":3}})", true},
      {"largest unsigned integer", "[18446744073709551615]", true},
      {"smallest signed integer", "[-9223372036854775808]", true},
      {"integer beyond 64 bits", "[18446744073709551616]", false},
      {"negative integer beyond 64 bits", "[-9223372036854775809]", false},
      {"minus zero", "[-0]", true},
      {"minus zero real", "[-0.0]", true},
      {"large real", "[1e300,-1.5e-300]", true},
      {"real beyond a double", "[1e400]", false},
      {"real underflowing to zero", "[1e-400]", true},
      {"invalid UTF-8", "[\"\xff\"]", false},
      {"overlong UTF-8", "[\"\xc0\xaf\"]", false},
      {"byte order mark", "\xEF\xBB\xBF{\"a\":1}", false},
      {"empty", "", false},
      {"blank", " \n", false},
      {"as deep as allowed", nestedArrays(kMaxJsonDepth), true},
      {"deeper than allowed", nestedArrays(kMaxJsonDepth + 1), false},
      {"surrogate pair escape", R"(["\ud83d\ude00"])", false},
      {"lone surrogate escape", R"(["\ud800"])", false},
      {"raw control character", "[\"a\x01z\"]", false},
      {"raw line break in a text", "[\"a\nz\"]", false},
      {"trailing content", "{} x", false},
      {"two documents", "{}{}", false},
      {"the literal null", "null", true},
      {"a bare number", "42", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Json> fast = fastTree(c.text);
    EXPECT_EQ(fast.has_value(), c.fast);
    if (!fast) continue;
    Json tree;
    ASSERT_NO_THROW(tree = parseJson(c.text));
    EXPECT_EQ(*fast, tree);
    EXPECT_EQ(dumpJson(*fast), dumpJson(tree));
  }
}

TEST(FastJsonTest, IntegersKeepTheSignednessParseJsonGivesThem) {
  const Json tree = *fastTree("[7,-7,18446744073709551615,2.0]");
  EXPECT_TRUE(tree[0].is_number_unsigned());
  EXPECT_TRUE(tree[1].is_number_integer() && !tree[1].is_number_unsigned());
  EXPECT_TRUE(tree[2].is_number_unsigned());
  EXPECT_TRUE(tree[3].is_number_float());
}

// An empty reply has no buffer at all (a null QByteArray, or a view of nothing): simdjson must never be
// handed its null pointer. Such text is left to parseJson, which refuses it.
TEST(FastJsonTest, AnEmptyReplyNeverReachesTheFastParser) {
  const QByteArrayView empties[] = {QByteArrayView(), QByteArrayView(QByteArray()), QByteArrayView("", 0)};
  for (const QByteArrayView text : empties) {
    bool called = false;
    EXPECT_FALSE(parseFastJson(text, [&](const simdjson::dom::element&) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(checkFastJson(text), FastJsonCheck::unreadable);
    EXPECT_THROW(parseJson(text.toByteArray()), JsonParseError);
  }
}

TEST(FastJsonTest, ChecksTextForKeeping) {
  EXPECT_EQ(checkFastJson(R"({"a":[1]})"), FastJsonCheck::readable);
  EXPECT_EQ(checkFastJson(" null "), FastJsonCheck::null);
  EXPECT_EQ(checkFastJson("{\"a\":"), FastJsonCheck::unreadable);
  EXPECT_EQ(checkFastJson("[1e400]"), FastJsonCheck::unreadable);
}

}  // namespace
}  // namespace halvoren::foundation
