// ModelCodec: the one reader, writer, equality, hash and text form behind every generated wire model.
//
// A generated model is a plain struct plus a constant ModelInfo table (model_schema.h); its fromJson,
// toJson, operator==, qHash and toString are one-line calls into this class. The rules every model shares:
//   read   the required keys are checked first ("Required keys are missing: a, b.", the first missing key
//          named); then each member in declaration order; a ModelDecodeError from a nested model travels
//          up unchanged; any other failure becomes a ModelDecodeError of this model at the member's key
//          (enum and date-time reasons as the wire conventions give them); unknown keys are ignored.
//   write  keys in declaration order; optional members only when set; required-nullable ones as null.
//   ==     member by member, by value (lists in order; sets and maps whatever their order).
//   hash   consistent with ==; text   the written object as {key: value, …}.
//
//   SessionInfo SessionInfo::fromJson(const Json& json) {
//     SessionInfo value; ModelCodec::read(kSessionInfo, json, &value); return value; }
//
// readText reads a model straight from JSON text (simdjson, several times faster than parsing into a Json
// tree and reading that) for large replies; where it cannot, the text is read the usual way, which gives the
// same result and error: deserializeText (halvoren_api/src/deserialize) does both.
//
// Stateless; safe from any thread on distinct values.
#pragma once

#include "halvoren_api/src/model/json_fwd.h"
#include "halvoren_api/src/model/model_schema.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstddef>

namespace halvoren::api {

class ModelCodec {
 public:
  // `model` is a default-constructed instance of the struct `info` describes: members left unread keep
  // their defaults. Throws ModelDecodeError.
  static void read(const ModelInfo& info, const foundation::Json& json, void* model);
  // `text` read into `model` (default-constructed) as read() would read its parsed value. False when it
  // cannot tell, or would fail: malformed text, a value the model refuses, a repeated key; `model` may then
  // hold part of the text and is to be dropped.
  static bool readText(const ModelInfo& info, QByteArrayView text, void* model);
  static foundation::Json write(const ModelInfo& info, const void* model);
  static bool equals(const ModelInfo& info, const void* a, const void* b);
  static size_t hash(const ModelInfo& info, const void* model, size_t seed);
  static QString text(const ModelInfo& info, const void* model);

  static QString wireText(const EnumInfo& info, int value);
  // The enumerator whose wire text is exactly `text` (letter case counts).
  static bool enumValue(const EnumInfo& info, QStringView text, int& value);
};

}  // namespace halvoren::api
