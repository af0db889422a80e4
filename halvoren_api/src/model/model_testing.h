// Table-driven checks of generated wire models, for tests only.
//
// Each case reads a JSON text as one model and expects either the JSON that the model writes back, byte for
// byte, or the decode failure: the innermost class, its key (none when no key is at fault) and, when given,
// the reason. A table may give
// each case a label (NamedModelCase), which the failure report shows in place of the input.
//
// Every case that reads an object is read twice: from the parsed tree (the model's fromJson) and from the
// text (deserializeText for the registry's models, ModelCodec::readText for others), and both must give
// the same written JSON or the same failure.
//
//   const ModelCodecs codecs = {{"ApiMeta", roundTrip<ApiMeta>()}};
//   expectModelCases(codecs, {{"ApiMeta", R"({"requestId":"r1","x":1})", R"({"requestId":"r1"})"},
//                             {"ApiMeta", "{}", nullptr, "ApiMeta", "requestId"}});
//   const NamedModelCase cases[] = {{"meta without its id", "ApiMeta", "{}", nullptr, "ApiMeta",
//   "requestId"}}; expectNamedModelCases(codecs, cases);
//   {"CodecProbe", roundTrip<CodecProbe>(schema::CodecProbe)}   // a model outside the registry
//
// Reports through gtest; call from a test body.
#pragma once

#include "foundation/json/json.h"
#include "halvoren_api/src/deserialize/deserialize.h"
#include "halvoren_api/src/model/model_codec.h"
#include "halvoren_api/src/model/model_decode_error.h"
#include "halvoren_api/src/model/model_schema.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>

#include <gtest/gtest.h>

namespace halvoren::api::testing {

// What a case expects the model to write back; null or empty when the read must fail instead (a model
// always writes at least "{}").
struct Written {
  // Implicit, so that tables stay plain literals.
  Written(const char* text) : text(text ? text : "") {}
  Written(std::string text) : text(std::move(text)) {}
  std::string text;
};

struct ModelCase {
  const char* model;
  std::string input;
  Written written;  // or, when null or empty, the failure:
  const char* className = nullptr;
  const char* key = nullptr;
  const char* reason = nullptr;  // not compared when null
};

struct NamedModelCase {
  const char* what;
  ModelCase c;
};

// Reads a JSON object as one model and writes it back: from a parsed tree and from its text.
struct ModelRoundTrip {
  std::function<foundation::Json(const foundation::Json&)> fromTree;
  std::function<foundation::Json(const std::string& text, const QString& className)> fromText;
};

// By the model's class name.
using ModelCodecs = std::map<std::string, ModelRoundTrip>;

// A model of the type registry: its text goes the way of a reply's.
template <typename Model>
ModelRoundTrip roundTrip() {
  return {[](const foundation::Json& json) { return Model::fromJson(json).toJson(); },
          [](const std::string& text, const QString& className) {
            return std::any_cast<Model>(deserializeText(QByteArrayView(text), className)).toJson();
          }};
}

// A model outside the registry (the codec's own probes), read from text through its descriptor.
template <typename Model>
ModelRoundTrip roundTrip(const TypeInfo& type) {
  return {[](const foundation::Json& json) { return Model::fromJson(json).toJson(); },
          [&type](const std::string& text, const QString&) {
            Model value;
            if (ModelCodec::readText(*type.model, QByteArrayView(text), &value)) return value.toJson();
            return Model::fromJson(foundation::parseJson(QByteArrayView(text))).toJson();
          }};
}

inline void expectModelOutcome(const std::function<foundation::Json()>& read, const ModelCase& c) {
  if (!c.written.text.empty()) {
    EXPECT_EQ(foundation::dumpJson(read()), QByteArray::fromStdString(c.written.text));
    return;
  }
  try {
    read();
    ADD_FAILURE() << "read without failure";
  } catch (const ModelDecodeError& e) {
    EXPECT_EQ(e.className(), QString::fromUtf8(c.className));
    EXPECT_EQ(e.key(), c.key ? std::optional(QString::fromUtf8(c.key)) : std::nullopt);
    if (c.reason) {
      EXPECT_EQ(e.reason(), QString::fromUtf8(c.reason));
    }
  }
}

inline void expectModelCase(const ModelCodecs& codecs, const std::string& what, const ModelCase& c) {
  SCOPED_TRACE(what);
  const auto codec = codecs.find(c.model);
  ASSERT_NE(codec, codecs.end()) << "no codec for " << c.model;
  const foundation::Json input = foundation::Json::parse(c.input);
  {
    SCOPED_TRACE("read from the parsed tree");
    expectModelOutcome([&] { return codec->second.fromTree(input); }, c);
  }
  // Only an object is text that either reader takes for a model (the registry refuses others with its own
  // error).
  if (input.is_object()) {
    SCOPED_TRACE("read from the text");
    expectModelOutcome([&] { return codec->second.fromText(c.input, QString::fromUtf8(c.model)); }, c);
  }
}

inline void expectModelCases(const ModelCodecs& codecs, std::initializer_list<ModelCase> cases) {
  for (const ModelCase& c : cases) expectModelCase(codecs, std::string(c.model) + " " + c.input, c);
}

inline void expectNamedModelCases(const ModelCodecs& codecs, std::span<const NamedModelCase> cases) {
  for (const NamedModelCase& named : cases) expectModelCase(codecs, named.what, named.c);
}

}  // namespace halvoren::api::testing
