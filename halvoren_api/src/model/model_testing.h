// Table-driven checks of generated wire models, for tests only.
//
// Each case reads a JSON text as one model and expects either the JSON that the model writes back, byte for
// byte, or the decode failure: the innermost class, its key and, when given, the reason.
//
//   const ModelCodecs codecs = {{"ApiMeta", roundTrip<ApiMeta>()}};
//   expectModelCases(codecs, {{"ApiMeta", R"({"requestId":"r1","x":1})", R"({"requestId":"r1"})"},
//                             {"ApiMeta", "{}", nullptr, "ApiMeta", "requestId"}});
//
// Reports through gtest; call from a test body.
#pragma once

#include "foundation/json/json.h"
#include "halvoren_api/src/model/model_decode_error.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include <gtest/gtest.h>

namespace halvoren::api::testing {

struct ModelCase {
  const char* model;
  std::string input;
  const char* written;  // or, when null, the failure:
  const char* className = nullptr;
  const char* key = nullptr;
  const char* reason = nullptr;
};

// Reads a JSON object as one model and writes it back, by the model's class name.
using ModelCodecs = std::map<std::string, std::function<foundation::Json(const foundation::Json&)>>;

template <typename Model>
std::function<foundation::Json(const foundation::Json&)> roundTrip() {
  return [](const foundation::Json& json) { return Model::fromJson(json).toJson(); };
}

inline void expectModelCases(const ModelCodecs& codecs, std::initializer_list<ModelCase> cases) {
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.input);
    const auto codec = codecs.find(c.model);
    ASSERT_NE(codec, codecs.end()) << "no codec for " << c.model;
    if (c.written) {
      EXPECT_EQ(foundation::dumpJson(codec->second(foundation::Json::parse(c.input))), QByteArray(c.written));
      continue;
    }
    try {
      codec->second(foundation::Json::parse(c.input));
      ADD_FAILURE() << "read without failure";
    } catch (const ModelDecodeError& e) {
      EXPECT_EQ(e.className(), QString::fromUtf8(c.className));
      EXPECT_EQ(e.key(), QString::fromUtf8(c.key));
      if (c.reason) {
        EXPECT_EQ(e.reason(), QString::fromUtf8(c.reason));
      }
    }
  }
}

}  // namespace halvoren::api::testing
