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

}  // namespace halvoren::api::testing
