// The rules both wire-model readers share: ModelCodec::read over a Json tree (model_codec.cpp) and
// ModelCodec::readText over simdjson's tree (model_codec_text.cpp). The text reader converts the common
// values itself and hands every null, and every rule it does not repeat, to the tree reader through here, so
// that both read a value the same way.
//
//   try { readTreeField(field, nullJson, model); } catch (const ConversionFailure&) { ... }
//   SetInserter set(type, slot);
//   for (...) { readInto(set.next()); set.keep(); }
//
// Internal to the model runtime; stateless functions, any thread on distinct values.
#pragma once

#include "halvoren_api/src/model/json_fwd.h"
#include "halvoren_api/src/model/model_schema.h"

#include <QtCore/QString>

#include <string_view>
#include <unordered_map>

namespace halvoren::api::read_rules {

// A member's value could not be converted; the reading model turns it into its own ModelDecodeError.
struct ConversionFailure {
  QString reason;
};

// The enumerator whose wire text is exactly `text`, or -1.
int enumIndex(const EnumInfo& info, std::string_view text);

// `value` read into `slot` as `type` says. Throws ConversionFailure, or ModelDecodeError from a nested model.
void readTreeValue(const TypeInfo& type, const foundation::Json& value, void* slot);

// `value` (null for a missing key) read into the field's member of `model`, the field's presence rules
// applied. Throws like readTreeValue.
void readTreeField(const FieldInfo& field, const foundation::Json& value, void* model);

// Fills a Set member: a value repeated is held once, at its first position.
class SetInserter {
 public:
  SetInserter(const TypeInfo& type, void* slot) : type_(type), slot_(slot) {}

  // A default element appended for the next value to be read into.
  void* next() { return type_.sequence->append(slot_); }
  // Drops the element next() gave again when an equal one is already held.
  void keep();

 private:
  const TypeInfo& type_;
  void* slot_;
  std::unordered_multimap<size_t, qsizetype> seen_;
};

}  // namespace halvoren::api::read_rules
