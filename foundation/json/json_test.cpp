#include "foundation/json/json_limits.h"

#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <limits>
#include <string_view>

namespace halvoren::foundation {
namespace {

QByteArray nested(int levels, const char* open = "[", const char* close = "]") {
  return QByteArray(open).repeated(levels) + QByteArray(close).repeated(levels);
}

TEST(JsonTest, KeepsKeyOrderAndLargeIntegersThroughARoundTrip) {
  const QByteArray text = R"({"z":1,"a":9007199254740993,"m":"Ёлка"})";
  const Json value = parseJson(text);
  EXPECT_EQ(value.at("a").get<qint64>(), 9007199254740993LL);
  EXPECT_EQ(jsonString(value.at("m")), QStringLiteral("Ёлка"));
  EXPECT_EQ(dumpJson(value), text);
}

TEST(JsonTest, MalformedTextIsAParseError) {
  for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "nul", "[1e400]", "{\"a\":-1e400}", "]]][[["}) {
    EXPECT_THROW(parseJson(QByteArray(bad)), JsonParseError) << bad;
  }
  // A tiny real underflows to zero rather than failing.
  EXPECT_EQ(parseJson("[1e-400]").at(0).get<double>(), 0.0);
}

// A text is one value and white space around it; anything after the value, a NUL byte included, is refused.
TEST(JsonTest, AnythingAfterTheValueIsAParseError) {
  using namespace std::string_view_literals;
  // An escaped NUL inside a string is text; a NUL byte anywhere, even inside a string, is not JSON.
  const std::string_view accepted[] = {"123"sv, " \t\r\n[1] \n"sv, "\"a\\u0000b\""sv};
  const std::string_view refused[] = {
      "123\0"sv, "123\0garbage"sv, "{}\0{}"sv,     "\0"sv,    "[1,\0 2]"sv, "\"a\0b\""sv,
      "1 2"sv,   "{}{}"sv,         "\"a\"\"b\""sv, "null,"sv, "[1] x"sv,
  };
  const auto bytes = [](std::string_view text) { return QByteArray(text.data(), qsizetype(text.size())); };
  for (const std::string_view text : accepted) {
    EXPECT_NO_THROW(parseJson(bytes(text))) << bytes(text).toPercentEncoding().constData();
  }
  for (const std::string_view text : refused) {
    EXPECT_THROW(parseJson(bytes(text)), JsonParseError) << bytes(text).toPercentEncoding().constData();
  }
}

TEST(JsonTest, NestingDeeperThanTheLimitIsAParseError) {
  // Ten thousand levels is 20 KB of text; building it would overflow a 1 MiB stack.
  EXPECT_THROW(parseJson(nested(10'000)), JsonParseError);
  EXPECT_THROW(parseJson(nested(10'000, "{\"a\":", "}")), JsonParseError);
  EXPECT_THROW(parseJson(nested(kMaxJsonDepth + 1)), JsonParseError);
  EXPECT_THROW(parseJson("[" + nested(kMaxJsonDepth / 2, "{\"k\":[", "]}") + "]"), JsonParseError);

  EXPECT_NO_THROW(parseJson(nested(kMaxJsonDepth)));
  // Brackets inside strings, escaped quotes among them, are text and do not nest.
  const QByteArray brackets = "[\"\\\"" + QByteArray("[{").repeated(5'000) + "\"]";
  EXPECT_EQ(parseJson(brackets).at(0).get_ref<const std::string&>().size(), 10'001u);
  // Siblings do not add up: only the depth counts.
  EXPECT_NO_THROW(parseJson("[" + (nested(kMaxJsonDepth - 1) + ",").repeated(50) + "0]"));
}

// The deepest value parseJson accepts can be parsed, copied, compared and printed on the 1 MiB stack that
// is the default of a Windows main thread.
TEST(JsonTest, DeepestAcceptedValueIsHandledOnASmallStack) {
  bool done = false;
  QThread* thread = QThread::create([&done] {
    const QByteArray text = nested(kMaxJsonDepth / 2, "{\"a\":[", "]}");
    const Json value = parseJson(text);
    const Json copy = value;  // copying recurses once per level
    done = copy == value && dumpJson(copy) == text;
  });
  thread->setStackSize(1024 * 1024);
  thread->start();
  ASSERT_TRUE(thread->wait());
  delete thread;
  EXPECT_TRUE(done);
}

TEST(JsonTest, WireNumbersBecomeIntegersOnlyWithinRange) {
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  constexpr qint64 kMin = std::numeric_limits<qint64>::min();
  struct Case {
    const char* json;
    std::optional<qint64> integer;
    std::optional<qint64> truncated;
  };
  const Case cases[] = {
      {"0", 0, 0},
      {"-42", -42, -42},
      {"9223372036854775807", kMax, kMax},
      {"-9223372036854775808", kMin, kMin},
      {"9223372036854775808", std::nullopt, std::nullopt},
      {"18446744073709551615", std::nullopt, std::nullopt},
      {"60.9", std::nullopt, 60},
      {"-60.9", std::nullopt, -60},
      {"1e18", std::nullopt, 1'000'000'000'000'000'000LL},
      {"1e300", std::nullopt, std::nullopt},
      {"-1e300", std::nullopt, std::nullopt},
      {"9223372036854775808.0", std::nullopt, std::nullopt},
      {"-9223372036854775808.0", std::nullopt, kMin},
      {"\"7\"", std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt},
      {"null", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const Json value = parseJson(QByteArray(c.json));
    EXPECT_EQ(jsonInteger(value), c.integer) << c.json;
    EXPECT_EQ(jsonTruncatedInteger(value), c.truncated) << c.json;
  }
}

}  // namespace
}  // namespace halvoren::foundation
