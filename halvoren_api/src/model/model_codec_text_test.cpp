#include "halvoren_api/src/model/model_codec.h"

#include "foundation/json/json.h"
#include "foundation/json/json_limits.h"
#include "foundation/time/time_testing.h"
#include "halvoren_api/src/model/model_decode_error.h"
#include "halvoren_api/testing/model/codec_probe_models.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace halvoren::api {
namespace {

using foundation::Json;

// What reading `text` as a ProbeRecord comes to, in a form that compares: the JSON written back, the decode
// failure's parts, or the parse error.
std::string outcome(const std::function<ProbeRecord()>& read) {
  try {
    return "writes " + read().toJson().dump();
  } catch (const ModelDecodeError& e) {
    return "fails " + e.message().toStdString();
  } catch (const foundation::JsonParseError& e) {
    return "does not parse: " + e.message().toStdString();
  }
}

std::string treeOutcome(const QByteArray& text) {
  return outcome([&] { return ProbeRecord::fromJson(foundation::parseJson(text)); });
}

QByteArray record(const QByteArray& members) {
  return R"({"count":1,"label":"a","note":"n")" + members + "}";
}

QByteArray nestedArrays(int levels) {
  return QByteArray("[").repeated(levels) + QByteArray("]").repeated(levels);
}

class ModelCodecTextTest : public ::testing::Test {
 protected:
  foundation::ScopedTimeZone zone_{"Europe/Berlin"};
};

// The text reader either reads a text to what the tree reader gives, or leaves it to the tree reader (and so
// to its result or error); the cases below pin which it does where the two could part.
TEST_F(ModelCodecTextTest, ReadsWhatTheTreeReaderReadsOrLeavesItTheText) {
  struct Case {
    const char* what;
    QByteArray text;
    bool readsText;
  };
  const Case cases[] = {
      {"every kind of member",
       record(R"(,"ratio":0.5,"platform":"IOS","tags":[2,1,2],"at":"2024-03-01T09:30:00Z",)"
              R"("visible":false,"counts":{"z":1,"a":2.9},"source":"s","extra":{"x":[1]})"),
       true},
      {"keys in another order", R"({"note":null,"counts":{},"label":"b","count":-4.5})", true},
      {"nulls and defaults", record(R"(,"ratio":null,"platform":null,"visible":null,"tags":null)"), true},
      {"minus zero into an integer", R"({"count":-0,"label":"a","note":"n"})", true},
      {"minus zero real into a double", record(R"(,"ratio":-0.0)"), true},
      {"minus zero into a double", record(R"(,"ratio":-0)"), true},
      {"largest integer", R"({"count":9223372036854775807,"label":"a","note":"n"})", true},
      {"integer just beyond qint64", R"({"count":9223372036854775808,"label":"a","note":"n"})", false},
      {"integer beyond 64 bits", R"({"count":18446744073709551616,"label":"a","note":"n"})", false},
      {"1e300 into an integer", R"({"count":1e300,"label":"a","note":"n"})", false},
      {"1e18 into an integer", R"({"count":1e18,"label":"a","note":"n"})", true},
      {"real beyond a double", record(R"(,"ratio":1e400)"), false},
      {"invalid UTF-8", R"({"count":1,"label":")" + QByteArray("\xff") + R"(","note":"n"})", false},
      {"repeated key: the last value wins", R"({"count":1,"label":"a","note":"n","count":2})", false},
      {"repeated map key", record(R"(,"counts":{"a":1,"a":2})"), false},
      {"repeated unknown key", record(R"(,"x":1,"x":2)"), true},
      {"keys that begin or end like a member's", record(R"(,"coun":"x","counts2":"x","ratioo":"x","t":"x")"),
       true},
      {"a key that is a member's and a NUL", record(R"(,"count\u0000":"x","visible\u0000x":"x")"), true},
      {"nesting as deep as allowed", record(R"(,"x":)" + nestedArrays(foundation::kMaxJsonDepth - 1)), true},
      {"nesting deeper than allowed", record(R"(,"x":)" + nestedArrays(foundation::kMaxJsonDepth)), false},
      {"empty text", "", false},
      {"byte order mark", "\xEF\xBB\xBF" + record(""), false},
      {"not an object", "[]", false},
      {"required key missing", R"({"count":1,"note":"n"})", false},
      {"wrong kind", record(R"(,"visible":"yes")"), false},
      {"enum outside the list", record(R"(,"platform":"PHONE")"), false},
      {"unparsable date-time", record(R"(,"at":"yesterday")"), false},
      {"null for a required text", R"({"count":1,"label":null,"note":"n"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProbeRecord fast;
    const bool read = ModelCodec::readText(*schema::ProbeRecord.model, c.text, &fast);
    EXPECT_EQ(read, c.readsText);
    if (read) {
      EXPECT_EQ(outcome([&] { return fast; }), treeOutcome(c.text));
    }
  }
}

TEST_F(ModelCodecTextTest, ReadsNestedModelsListsAndEnums) {
  const QByteArray text = R"({"items":[{"id":1,"kind":"WEB"},{"kind":"IOS","id":2.5,"more":null}]})";
  ProbeList fast;
  ASSERT_TRUE(ModelCodec::readText(*schema::ProbeList.model, text, &fast));
  EXPECT_EQ(fast, ProbeList::fromJson(foundation::parseJson(text)));
  EXPECT_EQ(fast.toJson().dump(), R"({"items":[{"id":1,"kind":"WEB"},{"id":2,"kind":"IOS"}]})");

  ProbeList failed;
  EXPECT_FALSE(
      ModelCodec::readText(*schema::ProbeList.model, R"({"items":[{"id":1,"kind":"ios"}]})", &failed));
}

}  // namespace
}  // namespace halvoren::api
