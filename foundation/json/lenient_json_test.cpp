#include "foundation/json/lenient_json.h"

#include <gtest/gtest.h>

#include <optional>

namespace halvoren::foundation {
namespace {

TEST(LenientJsonTest, IntegersComeAsNumbersOrDecimalText) {
  struct Case {
    const char* json;
    std::optional<qint64> expected;
  };
  const Case cases[] = {
      {"42", 42},
      {"-7", -7},
      {"12.7", 12},
      {"-12.7", -12},
      {R"("40")", 40},
      {R"(" +40 ")", 40},
      {R"("-3")", -3},
      {R"("9223372036854775807")", 9223372036854775807LL},
      {R"("9223372036854775808")", std::nullopt},
      {"1e300", std::nullopt},
      {R"("4 0")", std::nullopt},
      {R"("- 4")", std::nullopt},
      {R"("+")", std::nullopt},
      {R"("")", std::nullopt},
      {R"("0x10")", std::nullopt},
      {R"("12.5")", std::nullopt},
      {R"("x")", std::nullopt},
      {"true", std::nullopt},
      {"null", std::nullopt},
      {"[1]", std::nullopt},
      {R"({"a":1})", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lenientJsonInteger(parseJson(QByteArray(c.json))), c.expected) << c.json;
  }
}

TEST(LenientJsonTest, OnlyAStrictUtf8JsonObjectIsRead) {
  EXPECT_EQ(parseJsonObjectStrictly(R"({"a":"Ёж"})"), parseJson(R"({"a":"Ёж"})"));
  for (const QByteArray& bad :
       {QByteArray("null"), QByteArray("[1]"), QByteArray(R"("text")"), QByteArray("{"), QByteArray(""),
        QByteArray("{\"a\":\"\xff\"}"), QByteArray("{\"a\":\"\xc3\"}")}) {
    EXPECT_EQ(parseJsonObjectStrictly(bad), std::nullopt) << bad.toHex().constData();
  }
}

}  // namespace
}  // namespace halvoren::foundation
