#include "halvoren_api/src/model/model_codec.h"

#include "foundation/json/json.h"
#include "foundation/time/time_testing.h"
#include "halvoren_api/model/auth_models.h"
#include "halvoren_api/model/envelope_models.h"
#include "halvoren_api/src/model/model_decode_error.h"
#include "halvoren_api/src/model/model_testing.h"
#include "halvoren_api/testing/model/codec_probe_models.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::Json;

// Each probe, and the envelope models the cases need, read from a parsed tree and from text.
const testing::ModelCodecs& models() {
  static const testing::ModelCodecs byName = {
      {"ProbeRecord", testing::roundTrip<ProbeRecord>(schema::ProbeRecord)},
      {"ProbeList", testing::roundTrip<ProbeList>(schema::ProbeList)},
      {"ProbeFlags", testing::roundTrip<ProbeFlags>(schema::ProbeFlags)},
      {"ProbeSecret", testing::roundTrip<ProbeSecret>(schema::ProbeSecret)},
      {"VoidApiResponse", testing::roundTrip<VoidApiResponse>()},
      {"ApiResponse", testing::roundTrip<ApiResponse>()},
      {"ErrorBody", testing::roundTrip<ErrorBody>()},
      {"SessionInfo", testing::roundTrip<SessionInfo>()},
  };
  return byName;
}

struct Expected {
  const char* written = nullptr;    // the JSON written back, when the read succeeds
  const char* className = nullptr;  // otherwise the ModelDecodeError's parts
  const char* key = nullptr;
  const char* reason = nullptr;
};

struct Case {
  const char* what;
  const char* model;
  const char* input;
  Expected expected;
};

Expected writes(const char* json) { return {.written = json}; }
Expected fails(const char* className, const char* key, const char* reason) {
  return {.className = className, .key = key, .reason = reason};
}

class ModelCodecTest : public ::testing::Test {
 protected:
  // Date-times without a zone are local; pin the zone so they mean one instant.
  foundation::ScopedTimeZone zone_{"Europe/Berlin"};
};

TEST_F(ModelCodecTest, ReadsAndWritesByTheWireConventions) {
  const Case cases[] = {
      // Integers take any number and keep its integer part; a text fails.
      {"fraction cut toward zero", "ProbeRecord", R"({"count":3.7,"label":"a","note":"n"})",
       writes(R"({"count":3,"label":"a","note":"n","visible":true})")},
      {"negative fraction", "ProbeRecord", R"({"count":-2.9,"label":"a","note":"n"})",
       writes(R"({"count":-2,"label":"a","note":"n","visible":true})")},
      {"integer as text", "ProbeRecord", R"({"count":"3","label":"a","note":"n"})",
       fails("ProbeRecord", "count", "Expected a number, but got a string.")},
      {"required null", "ProbeRecord", R"({"count":null,"label":"a","note":"n"})",
       fails("ProbeRecord", "count", "Expected a number, but got null.")},
      {"integer beyond 64 bits", "ProbeRecord", R"({"count":1e19,"label":"a","note":"n"})",
       fails("ProbeRecord", "count", "1e+19 is outside the 64-bit integer range.")},
      {"double from an integer", "ProbeRecord", R"({"count":1,"ratio":2,"label":"a","note":"n"})",
       writes(R"({"count":1,"ratio":2.0,"label":"a","note":"n","visible":true})")},
      // The key check runs first and names every missing key, the first as the key at fault.
      {"missing keys before any conversion", "ProbeRecord", R"({"note":"n","visible":"bad"})",
       fails("ProbeRecord", "count", "Required keys are missing: count, label.")},
      {"unknown key ignored and dropped", "ProbeRecord", R"({"count":1,"label":"a","note":"n","extra":[1]})",
       writes(R"({"count":1,"label":"a","note":"n","visible":true})")},
      // Enums: exact wire texts only.
      {"enum value", "ProbeRecord", R"({"count":1,"label":"a","platform":"WEB","note":"n"})",
       writes(R"({"count":1,"label":"a","platform":"WEB","note":"n","visible":true})")},
      {"enum outside the list", "ProbeRecord", R"({"count":1,"label":"a","platform":"PHONE","note":"n"})",
       fails("ProbeRecord", "platform",
             "`PHONE` is not one of the supported values: ANDROID, IOS, WEB, DESKTOP")},
      {"enum differing in case", "ProbeRecord", R"({"count":1,"label":"a","platform":"desktop","note":"n"})",
       fails("ProbeRecord", "platform",
             "`desktop` is not one of the supported values: ANDROID, IOS, WEB, DESKTOP")},
      {"optional enum null", "ProbeRecord", R"({"count":1,"label":"a","platform":null,"note":"n"})",
       writes(R"({"count":1,"label":"a","note":"n","visible":true})")},
      // Sets hold each value once, at its first position.
      {"set", "ProbeRecord", R"({"count":1,"label":"a","tags":[2,1,2],"note":"n"})",
       writes(R"({"count":1,"label":"a","tags":[2,1],"note":"n","visible":true})")},
      // Date-times: milliseconds always, "Z" for UTC, nothing for local time.
      {"UTC date-time", "ProbeRecord", R"({"count":1,"label":"a","at":"2024-03-01T09:30:00Z","note":"n"})",
       writes(R"({"count":1,"label":"a","at":"2024-03-01T09:30:00.000Z","note":"n","visible":true})")},
      {"local date-time", "ProbeRecord", R"({"count":1,"label":"a","at":"2024-03-01 09:30","note":"n"})",
       writes(R"({"count":1,"label":"a","at":"2024-03-01T09:30:00.000","note":"n","visible":true})")},
      {"microseconds", "ProbeRecord",
       R"({"count":1,"label":"a","at":"2024-03-01T09:30:00.123456Z","note":"n"})",
       writes(R"({"count":1,"label":"a","at":"2024-03-01T09:30:00.123456Z","note":"n","visible":true})")},
      {"unparsable date-time", "ProbeRecord", R"({"count":1,"label":"a","at":"yesterday","note":"n"})",
       fails("ProbeRecord", "at", "Invalid date format")},
      // Required-nullable: the key must be there; null reads as empty and is written as null.
      {"required-nullable null", "ProbeRecord", R"({"count":1,"label":"a","note":null})",
       writes(R"({"count":1,"label":"a","note":null,"visible":true})")},
      {"required-nullable missing", "ProbeRecord", R"({"count":1,"label":"a"})",
       fails("ProbeRecord", "note", "Required keys are missing: note.")},
      // A boolean default fills a missing or null key and is always written.
      {"default when null", "ProbeRecord", R"({"count":1,"label":"a","note":"n","visible":null})",
       writes(R"({"count":1,"label":"a","note":"n","visible":true})")},
      {"default overridden", "ProbeRecord", R"({"count":1,"label":"a","note":"n","visible":false})",
       writes(R"({"count":1,"label":"a","note":"n","visible":false})")},
      // A required key with a default: null takes the default, a missing key still fails.
      {"required default when null", "ProbeFlags", R"({"shared":null})",
       writes(R"({"shared":true,"muted":false})")},
      {"required default given", "ProbeFlags", R"({"shared":false,"muted":true})",
       writes(R"({"shared":false,"muted":true})")},
      {"required default missing", "ProbeFlags", R"({"muted":true})",
       fails("ProbeFlags", "shared", "Required keys are missing: shared.")},
      {"required default of the wrong type", "ProbeFlags", R"({"shared":1})",
       fails("ProbeFlags", "shared", "Expected a boolean, but got a number.")},
      {"default given a text", "ProbeRecord", R"({"count":1,"label":"a","note":"n","visible":"yes"})",
       fails("ProbeRecord", "visible", "Expected a boolean, but got a string.")},
      // Maps keep their key order; the key of a renamed member is the wire key.
      {"map", "ProbeRecord", R"({"count":1,"label":"a","note":"n","counts":{"z":1,"a":2.5},"source":"s"})",
       writes(R"({"count":1,"label":"a","note":"n","visible":true,"counts":{"z":1,"a":2},"source":"s"})")},
      {"renamed member", "ProbeRecord", R"({"count":1,"label":"a","note":"n","source":7})",
       fails("ProbeRecord", "source", "Expected a string, but got a number.")},
      // A failure inside a nested model names the innermost class and key.
      {"third list element", "ProbeList",
       R"({"items":[{"id":1,"kind":"WEB"},{"id":2,"kind":"IOS"},{"id":3,"kind":"ios"}]})",
       fails("ProbeItem", "kind", "`ios` is not one of the supported values: ANDROID, IOS, WEB, DESKTOP")},
      {"required enum null in an element", "ProbeList", R"({"items":[{"id":1,"kind":null}]})",
       fails("ProbeItem", "kind", "A value must be provided. Supported values: ANDROID, IOS, WEB, DESKTOP")},
      {"element that is not an object", "ProbeList", R"({"items":[{"id":1,"kind":"WEB"},null]})",
       fails("ProbeList", "items", "Expected an object, but got null.")},
      {"list that is not an array", "ProbeList", R"({"items":{}})",
       fails("ProbeList", "items", "Expected an array, but got an object.")},
      // Envelopes: ModelNull takes anything and writes {}; meta is read by ApiMeta.
      {"model null", "VoidApiResponse",
       R"({"success":true,"data":[1,2],"error":"x","meta":{"requestId":"r"}})",
       writes(R"({"success":true,"data":{},"error":{},"meta":{"requestId":"r"}})")},
      {"model null from null", "VoidApiResponse",
       R"({"meta":{"requestId":"r"},"error":null,"data":null,"success":false})",
       writes(R"({"success":false,"data":{},"error":{},"meta":{"requestId":"r"}})")},
      {"error key missing", "VoidApiResponse", R"({"success":true,"data":null,"meta":{"requestId":"r"}})",
       fails("VoidApiResponse", "error", "Required keys are missing: error.")},
      {"meta without request id", "VoidApiResponse", R"({"success":true,"data":null,"error":null,"meta":{}})",
       fails("ApiMeta", "requestId", "Required keys are missing: requestId.")},
      {"meta null", "VoidApiResponse", R"({"success":true,"data":null,"error":null,"meta":null})",
       fails("VoidApiResponse", "meta", "Expected an object, but got null.")},
      {"success as a number", "VoidApiResponse",
       R"({"success":1,"data":null,"error":null,"meta":{"requestId":"r"}})",
       fails("VoidApiResponse", "success", "Expected a boolean, but got a number.")},
      {"raw data kept, null error written", "ApiResponse",
       R"({"success":true,"data":{"b":1,"a":[null]},"error":null,"meta":{"requestId":"r"},"pagination":{}})",
       writes(R"({"success":true,"data":{"b":1,"a":[null]},"error":null,"meta":{"requestId":"r"}})")},
      {"payload value null", "ErrorBody", R"({"code":"A.B","message":"m","payload":{"x":null}})",
       fails("ErrorBody", "payload", "Expected a value, but got null.")},
      {"details element lacking a key", "ErrorBody",
       R"({"code":"A.B","message":"m","details":[{"field":"f"}]})",
       fails("ValidationError", "code", "Required keys are missing: code, message.")},
      {"empty details kept", "ErrorBody", R"({"code":"A.B","message":"m","details":[]})",
       writes(R"({"code":"A.B","message":"m","details":[]})")},
      {"not an object at all", "SessionInfo", R"([])",
       Expected{
           .className = "SessionInfo", .key = nullptr, .reason = "Expected an object, but got an array."}},
  };
  for (const Case& c : cases) {
    const testing::ModelCase modelCase{
        c.model, c.input, c.expected.written, c.expected.className, c.expected.key, c.expected.reason};
    testing::expectModelCase(models(), c.what, modelCase);
  }
}

TEST_F(ModelCodecTest, DecodeErrorKeepsTheObjectAndPrintsItsParts) {
  const Json item = Json::parse(R"({"id":3,"kind":"ios"})");
  Json list = Json::parse(R"({"items":[{"id":1,"kind":"WEB"}]})");
  list["items"].push_back(item);
  try {
    ProbeList::fromJson(list);
    FAIL() << "read without failure";
  } catch (const ModelDecodeError& e) {
    EXPECT_EQ(e.object(), item);  // the innermost object, where the key was sought
    EXPECT_EQ(e.message(),
              u"ModelDecodeError\nCould not create `ProbeItem`.\nThere is a problem with \"kind\".\n"
              u"`ios` is not one of the supported values: ANDROID, IOS, WEB, DESKTOP"_s);
  }
}

TEST_F(ModelCodecTest, WritesKeysInDeclarationOrderWhateverTheInputOrder) {
  const Json input = Json::parse(
      R"({"isCurrent":true,"lastActiveAt":"2024-03-01T09:30:00Z","platform":"DESKTOP","deviceName":"Office PC",)"
      R"("id":7,"city":"Riga"})");
  const SessionInfo session = SessionInfo::fromJson(input);
  EXPECT_EQ(foundation::dumpJson(session.toJson()),
            QByteArray(R"({"id":7,"deviceName":"Office PC","platform":"DESKTOP","city":"Riga",)"
                       R"("lastActiveAt":"2024-03-01T09:30:00.000Z","isCurrent":true})"));

  // Built in code, optional members left out.
  const SessionInfo built{.id = 8,
                          .deviceName = u"Laptop"_s,
                          .platform = SessionInfoPlatformEnum::WEB,
                          .lastActiveAt = foundation::DateTime::utc(2024, 5, 1, 0, 0, 0, 0, 250),
                          .isCurrent = false};
  EXPECT_EQ(foundation::dumpJson(built.toJson()),
            QByteArray(R"({"id":8,"deviceName":"Laptop","platform":"WEB",)"
                       R"("lastActiveAt":"2024-05-01T00:00:00.000250Z","isCurrent":false})"));
}

TEST_F(ModelCodecTest, PrintsTheWrittenObject) {
  const SessionInfo session{.id = 7,
                            .deviceName = u"Office PC"_s,
                            .platform = SessionInfoPlatformEnum::DESKTOP,
                            .lastActiveAt = foundation::DateTime::utc(2024, 3, 1, 9, 30),
                            .isCurrent = true};
  EXPECT_EQ(session.toString(),
            u"{id: 7, deviceName: Office PC, platform: DESKTOP, lastActiveAt: 2024-03-01T09:30:00.000Z, "
            u"isCurrent: true}"_s);
  const ProbeRecord record = ProbeRecord::fromJson(
      Json::parse(R"({"count":1,"label":"a b","tags":[3,4],"note":null,"counts":{"k":2}})"));
  EXPECT_EQ(record.toString(),
            u"{count: 1, label: a b, tags: [3, 4], note: null, visible: true, counts: {k: 2}}"_s);
  EXPECT_EQ(toWire(SessionIdleTimeout::m15), u"M15"_s);
}

TEST_F(ModelCodecTest, EqualityAndHashAreByValue) {
  const auto read = [](const char* json) { return ProbeRecord::fromJson(Json::parse(json)); };
  const ProbeRecord a = read(R"({"count":1,"label":"a","tags":[1,2],"note":"n","counts":{"x":1,"y":2}})");
  const ProbeRecord sameContent =
      read(R"({"count":1,"label":"a","tags":[1,2],"note":"n","counts":{"x":1,"y":2}})");
  // A set and a map equal whatever the order of their elements.
  const ProbeRecord reordered =
      read(R"({"count":1,"label":"a","tags":[2,1],"note":"n","counts":{"y":2,"x":1}})");
  EXPECT_EQ(a, sameContent);
  EXPECT_EQ(a, reordered);
  EXPECT_EQ(qHash(a), qHash(sameContent));
  EXPECT_EQ(qHash(a), qHash(reordered));

  const char* different[] = {
      R"({"count":2,"label":"a","tags":[1,2],"note":"n","counts":{"x":1,"y":2}})",
      R"({"count":1,"label":"a","tags":[1],"note":"n","counts":{"x":1,"y":2}})",
      R"({"count":1,"label":"a","tags":[1,2],"note":null,"counts":{"x":1,"y":2}})",
      R"({"count":1,"label":"a","tags":[1,2],"note":"n","counts":{"x":1,"y":3}})",
      R"({"count":1,"label":"a","note":"n","counts":{"x":1,"y":2}})",
      R"({"count":1,"label":"a","tags":[1,2],"note":"n","counts":{"x":1,"y":2},"visible":false})",
  };
  for (const char* json : different) EXPECT_NE(a, read(json)) << json;

  // Lists compare in order, element by element.
  const auto list = [](const char* json) { return ProbeList::fromJson(Json::parse(json)); };
  EXPECT_EQ(list(R"({"items":[{"id":1,"kind":"WEB"},{"id":2,"kind":"IOS"}]})"),
            list(R"({"items":[{"kind":"WEB","id":1},{"id":2,"kind":"IOS"}]})"));
  EXPECT_NE(list(R"({"items":[{"id":1,"kind":"WEB"},{"id":2,"kind":"IOS"}]})"),
            list(R"({"items":[{"id":2,"kind":"IOS"},{"id":1,"kind":"WEB"}]})"));

  // Date-times equal only as the same instant of the same kind.
  const auto at = [&](const char* text) {
    return read((std::string(R"({"count":1,"label":"a","note":"n","at":")") + text + "\"}").c_str());
  };
  EXPECT_EQ(at("2024-03-01T09:30:00Z"), at("2024-03-01T10:30:00+01:00"));
  EXPECT_NE(at("2024-03-01T09:30:00Z"), at("2024-03-01T10:30:00"));  // same instant in Berlin, but local
}

TEST_F(ModelCodecTest, NumbersKeepTheirJsonFormAndSecretsStayOutOfTheTextForm) {
  const Case cases[] = {
      {"a whole number stays whole", "ProbeSecret", R"({"token":"t","size":2})",
       writes(R"({"token":"t","size":2})")},
      {"a real stays real", "ProbeSecret", R"({"token":"t","size":2.0,"limit":0.5})",
       writes(R"({"token":"t","size":2.0,"limit":0.5})")},
      {"a big whole number", "ProbeSecret", R"({"token":"t","size":10995116277760})",
       writes(R"({"token":"t","size":10995116277760})")},
      {"a number given as text", "ProbeSecret", R"({"token":"t","size":"2"})",
       fails("ProbeSecret", "size", "Expected a number, but got a string.")},
      {"a number given null", "ProbeSecret", R"({"token":"t","size":null})",
       fails("ProbeSecret", "size", "Expected a number, but got null.")},
      {"an optional number given null", "ProbeSecret", R"({"token":"t","size":1,"limit":null})",
       writes(R"({"token":"t","size":1})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::expectModelCase(
        models(), c.what,
        {c.model, c.input, c.expected.written, c.expected.className, c.expected.key, c.expected.reason});
  }

  const auto secret = [](const char* json) { return ProbeSecret::fromJson(Json::parse(json)); };
  EXPECT_EQ(secret(R"({"token":"t","size":2})"), secret(R"({"token":"t","size":2.0})"));
  EXPECT_EQ(qHash(secret(R"({"token":"t","size":2})")), qHash(secret(R"({"token":"t","size":2.0})")));
  EXPECT_NE(secret(R"({"token":"t","size":2})"), secret(R"({"token":"t","size":2.5})"));
  EXPECT_NE(secret(R"({"token":"t","size":2})"), secret(R"({"token":"u","size":2})"));

  const ProbeSecretHolder holder = ProbeSecretHolder::fromJson(Json::parse(
      R"({"secret":{"token":"s3cr3t","size":2},"more":[{"token":"other","hint":"h1nt","size":0.75}]})"));
  EXPECT_EQ(holder.toString(),
            u"{secret: {token: ***, size: 2}, more: [{token: ***, hint: ***, size: 0.75}]}"_s);
  EXPECT_EQ(
      foundation::dumpJson(holder.toJson()),
      QByteArray(
          R"({"secret":{"token":"s3cr3t","size":2},"more":[{"token":"other","hint":"h1nt","size":0.75}]})"));
}

TEST_F(ModelCodecTest, EnumsConvertOnlyTheirExactWireTexts) {
  SessionIdleTimeout timeout{};
  EXPECT_TRUE(fromWire(u"H4", timeout));
  EXPECT_EQ(timeout, SessionIdleTimeout::h4);
  EXPECT_FALSE(fromWire(u"h4", timeout));
  EXPECT_EQ(timeout, SessionIdleTimeout::h4);
  EXPECT_EQ(toWire(SessionIdleTimeout::OFF), u"OFF"_s);
}

}  // namespace
}  // namespace halvoren::api
