#include "foundation/json/json.h"

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

TEST(JsonTest, KeepsKeyOrderAndLargeIntegersThroughARoundTrip) {
  const QByteArray text = R"({"z":1,"a":9007199254740993,"m":"Ёлка"})";
  const Json value = parseJson(text);
  EXPECT_EQ(value.at("a").get<qint64>(), 9007199254740993LL);
  EXPECT_EQ(jsonString(value.at("m")), QStringLiteral("Ёлка"));
  EXPECT_EQ(dumpJson(value), text);
}

TEST(JsonTest, MalformedTextIsAParseError) {
  for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "nul"}) {
    EXPECT_THROW(parseJson(QByteArray(bad)), JsonParseError) << bad;
  }
}

}  // namespace
}  // namespace halvoren::foundation
