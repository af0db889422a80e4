#include "halvoren_api/src/deserialize/deserialize.h"

#include "foundation/json/json.h"
#include "halvoren_api/deserialize/schema_model_names.h"
#include "halvoren_api/model/auth_models.h"
#include "halvoren_api/model/core_models.h"
#include "halvoren_api/src/model/model_codec.h"
#include "halvoren_api/src/model/model_decode_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::Json;

Json parse(const char* text) { return Json::parse(text); }

TEST(DeserializeTest, PrimitiveNamesConvertByTextForm) {
  struct BoolCase {
    const char* json;
    bool expected;
  };
  for (const BoolCase& c : {BoolCase{"true", true},
                            {R"("TRUE")", true},
                            {"1", true},
                            {R"("1")", true},
                            {"1.0", false},
                            {R"("yes")", false},
                            {"0", false},
                            {"2", false},
                            {"null", false}}) {
    EXPECT_EQ(deserialize<bool>(parse(c.json), u"bool"_s), c.expected) << c.json;
  }

  EXPECT_EQ(deserialize<QString>(parse("5"), u"String"_s), u"5"_s);
  EXPECT_EQ(deserialize<QString>(parse("null"), u"String"_s), u"null"_s);
  EXPECT_EQ(deserialize<QString>(parse(R"("as is")"), u"String"_s), u"as is"_s);
  EXPECT_EQ(deserialize<QString>(parse(R"({"a":[1,"b"]})"), u"String"_s), u"{a: [1, b]}"_s);

  EXPECT_EQ(deserialize<qint64>(parse("12"), u"int"_s), 12);
  EXPECT_EQ(deserialize<qint64>(parse(R"(" -12 ")"), u"int"_s), -12);
  EXPECT_EQ(deserialize<qint64>(parse(R"("0x1F")"), u"int"_s), 31);
  for (const char* bad : {"12.0", R"("12.5")", "true", "null", R"("")", "18446744073709551615"})
    EXPECT_THROW(deserialize(parse(bad), u"int"_s), DeserializeFormatError) << bad;
}

TEST(DeserializeTest, DoubleReadsANumberOrTheTextOfOne) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const std::pair<const char*, double> good[] = {
      {"3", 3.0},         {"-0.25", -0.25},        {R"("2.5")", 2.5},         {R"(" -1e3 ")", -1000.0},
      {R"("+7")", 7.0},   {R"("5.")", 5.0},        {R"(".5")", 0.5},          {R"("1.5E+2")", 150.0},
      {R"("2e-1")", 0.2}, {R"("Infinity")", kInf}, {R"("-Infinity")", -kInf},
  };
  for (const auto& [json, expected] : good)
    EXPECT_EQ(deserialize<double>(parse(json), u"double"_s), expected) << json;
  EXPECT_TRUE(std::isnan(deserialize<double>(parse(R"("NaN")"), u"double"_s)));

  for (const char* bad : {"true", "null", "[]", R"("2,5")", R"("0x10")", R"("")", R"(".")", R"("+")",
                          R"("-.")", R"("1e")", R"("1e+")", R"("e5")", R"("1.2.3")", R"("1 2")", R"("nan")",
                          R"("Inf")", R"("++1")", R"("1e5.0")", R"("١٢")"})
    EXPECT_THROW(deserialize(parse(bad), u"double"_s), DeserializeFormatError) << bad;

  // A long literal is checked in one pass (the bench measures 200,000 digits).
  const std::string digits(200'000, '7');
  EXPECT_GT(deserialize<double>(Json(digits + ".5"), u"double"_s), 7e199);
  EXPECT_THROW(deserialize(Json(digits + "x"), u"double"_s), DeserializeFormatError);
}

TEST(DeserializeTest, ListsAndMapsConvertEachElementByName) {
  EXPECT_EQ(deserialize<QList<qint64>>(parse(R"([1,"2"])"), u"List<int>"_s), (QList<qint64>{1, 2}));
  EXPECT_EQ(deserialize<QList<QList<bool>>>(parse(R"([["1"],[]])"), u"List<List<bool>>"_s),
            (QList<QList<bool>>{{true}, {}}));

  // The map's element name is trimmed, so a blank after the comma is allowed.
  const auto metas = deserialize<StringMap<ApiMeta>>(
      parse(R"({"b":{"requestId":"r2"},"a":{"requestId":"r1"}})"), u"Map<String, ApiMeta>"_s);
  ASSERT_EQ(metas.size(), 2);
  EXPECT_EQ(metas.keyAt(0), u"b"_s);
  EXPECT_EQ(metas.valueAt(0), ApiMeta{u"r2"_s});
  EXPECT_EQ(metas.valueAt(1), ApiMeta{u"r1"_s});
  EXPECT_EQ(deserialize<StringMap<bool>>(parse(R"({"k":"1"})"), u"Map<String,bool>"_s),
            (StringMap<bool>{{u"k"_s, true}}));

  // A list of maps of lists works level by level.
  const auto nested = deserialize<QList<StringMap<QList<qint64>>>>(parse(R"([{"x":[1,2]}])"),
                                                                   u"List<Map<String, List<int>>>"_s);
  EXPECT_EQ(nested.at(0).valueAt(0), (QList<qint64>{1, 2}));
}

TEST(DeserializeTest, ReadsModelsByClassName) {
  const auto reply = deserialize<ListSessionsApiResponse>(
      parse(
          R"({"success":true,"data":[{"id":7,"deviceName":"PC","platform":"DESKTOP",)"
          R"("lastActiveAt":"2024-03-01T09:30:00Z","isCurrent":true}],"error":null,"meta":{"requestId":"r"}})"),
      u"ListSessionsApiResponse"_s);
  ASSERT_EQ(reply.data.size(), 1);
  EXPECT_EQ(reply.data.at(0).id, 7);
  EXPECT_EQ(reply.meta.requestId, u"r"_s);

  // The model's own failure passes through unchanged.
  try {
    deserialize(parse(R"({"success":true,"data":[],"error":null,"meta":{}})"), u"ListSessionsApiResponse"_s);
    FAIL() << "read without failure";
  } catch (const ModelDecodeError& e) {
    EXPECT_EQ(e.className(), u"ApiMeta"_s);
    EXPECT_EQ(e.key(), u"requestId"_s);
  }
}

// Every model and envelope of every schema file (the generated list) is known under its class name and
// reaches that class's reader: an empty object either reads as that class or fails its own required-key
// check.
TEST(DeserializeTest, KnowsEveryModelAndEnvelopeOfTheSchemaByName) {
  for (const testing::SchemaModelName& entry : testing::kSchemaModelNames) {
    SCOPED_TRACE(entry.name);
    try {
      const std::any value = deserialize(Json::object(), QString::fromUtf8(entry.name));
      EXPECT_EQ(value.type(), entry.type);
    } catch (const ModelDecodeError& e) {
      EXPECT_EQ(e.className(), QString::fromUtf8(entry.name));
      EXPECT_TRUE(e.reason().startsWith(u"Required keys are missing: "_s)) << e.reason().toStdString();
    } catch (const DeserializeError& e) {
      ADD_FAILURE() << e.message().toStdString();
    }
  }
}

// Every model and envelope of every schema file reads its smallest valid object (generated from the schema:
// required keys with the least value of their kind, defaults as read) through the registry and writes it
// back to the same text, so a key, presence or kind that the tables get wrong shows in one place.
TEST(DeserializeTest, EveryModelOfTheSchemaReadsItsSmallestObjectByNameAndWritesItBack) {
  for (const testing::SchemaModelName& entry : testing::kSchemaModelNames) {
    SCOPED_TRACE(entry.name);
    try {
      const std::any value = deserialize(Json::parse(entry.minimal), QString::fromUtf8(entry.name));
      const void* model = entry.held(value);
      ASSERT_NE(model, nullptr);
      EXPECT_EQ(foundation::dumpJson(ModelCodec::write(*entry.schema.model, model)),
                QByteArray(entry.minimal));
    } catch (const ModelDecodeError& e) {
      ADD_FAILURE() << e.message().toStdString();
    }
  }
}

TEST(DeserializeTest, RefusesWhatNoNameOrPatternFits) {
  struct Failure {
    const char* json;
    const char* name;
  };
  const Failure cannot[] = {
      {R"({"a":1})", "Unknown"},
      {R"({"requestId":"r"})", "apiMeta"},  // letter case counts
      {R"({"requestId":"r"})", ""},
      {R"({})", "List<ApiMeta>"},                   // a list name needs an array
      {R"([1])", "Set<int>"},                       // decoded JSON holds no sets
      {R"([1])", "Map<String, int>"},               // a map name needs an object
      {R"([1])", "List< int>"},                     // list element names are not trimmed
      {R"("ANDROID")", "SessionInfoPlatformEnum"},  // enums are no registry names
      {R"({})", "ModelNull"},
  };
  for (const Failure& f : cannot) {
    try {
      deserialize(parse(f.json), QString::fromUtf8(f.name));
      ADD_FAILURE() << f.name << " was read";
    } catch (const DeserializeError& e) {
      EXPECT_EQ(e.message(), u"Cannot deserialize"_s) << f.name;
    }
  }

  EXPECT_THROW(deserialize(parse("[]"), u"ApiMeta"_s), DeserializeTypeError);
  EXPECT_THROW(deserialize(parse("null"), u"ApiMeta"_s), DeserializeTypeError);
  // A model asked for by type and name fails as the untyped read does.
  EXPECT_THROW(deserialize<ApiMeta>(parse("[]"), u"ApiMeta"_s), DeserializeTypeError);
  EXPECT_THROW(deserialize<ApiMeta>(parse("{}"), u"ApiMeta"_s), ModelDecodeError);
  EXPECT_THROW(deserialize<ApiMeta>(parse(R"({"requestId":"r"})"), u"apiMeta"_s), DeserializeError);
  // The result is not what the caller asked for.
  EXPECT_THROW(deserialize<ApiMeta>(parse(R"({"page":0,"size":1,"totalElements":0,"totalPages":0})"),
                                    u"OffsetPagination"_s),
               DeserializeTypeError);
  EXPECT_THROW(deserialize<QString>(parse("5"), u"int"_s), DeserializeTypeError);
  EXPECT_THROW(deserialize<QList<QString>>(parse("[5]"), u"List<int>"_s), DeserializeTypeError);
}

}  // namespace
}  // namespace halvoren::api
