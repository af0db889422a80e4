// Test codecs that read a model by its class name through the type registry, from a tree and from text, and
// write it back, for every model and envelope of the schema, so that a table of cases needs no codec per
// model.
//
//   const ModelCodecs codecs = registryModelCodecs();
//   expectNamedModelCases(codecs, cases);   // each case names its model, e.g. "HealthResponse"
//
// Tests only. The codecs read the generated name list; they hold no state.
#pragma once

#include "foundation/json/json.h"
#include "halvoren_api/deserialize/schema_model_names.h"
#include "halvoren_api/src/deserialize/deserialize.h"
#include "halvoren_api/src/model/model_codec.h"
#include "halvoren_api/src/model/model_testing.h"

#include <string>

namespace halvoren::api::testing {

inline ModelCodecs registryModelCodecs() {
  ModelCodecs codecs;
  for (const SchemaModelName& entry : kSchemaModelNames) {
    codecs[entry.name] =
        ModelRoundTrip{[&entry](const foundation::Json& json) {
                         const std::any value = deserialize(json, QString::fromUtf8(entry.name));
                         return ModelCodec::write(*entry.schema.model, entry.held(value));
                       },
                       [&entry](const std::string& text, const QString& className) {
                         const std::any value = deserializeText(QByteArrayView(text), className);
                         return ModelCodec::write(*entry.schema.model, entry.held(value));
                       }};
  }
  return codecs;
}

// The registry's codecs, built once for the test binary.
inline const ModelCodecs& codecs() {
  static const ModelCodecs all = registryModelCodecs();
  return all;
}

// An envelope as it comes (`error` null) and as it is written back (`error` {}), around `data`; `more` adds
// keys after `meta`, such as kPage.
inline std::string envelope(const std::string& data, const std::string& more = "") {
  return R"({"success":true,"data":)" + data + R"(,"error":null,"meta":{"requestId":"r"})" + more + "}";
}
inline std::string written(const std::string& data, const std::string& more = "") {
  return R"({"success":true,"data":)" + data + R"(,"error":{},"meta":{"requestId":"r"})" + more + "}";
}
inline const std::string kPage = R"(,"pagination":{"page":0,"size":20,"totalElements":1,"totalPages":1})";

// `text` with the first `from` replaced by `to`.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

}  // namespace halvoren::api::testing
