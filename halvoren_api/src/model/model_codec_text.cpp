// ModelCodec::readText: a model read from JSON text through simdjson's tree, without building a Json tree.
//
// One pass over each object's keys, each dispatched to its field (servers send the keys in declaration order,
// so the field after the last one found is tried first). Strings, numbers, booleans, date-times, enums,
// models and containers are converted here; nulls, missing keys and the presence rules go through the tree
// reader (model_read_rules.h), and Json members are converted to a Json value. Anything unusual (a failure,
// a repeated key) ends the attempt: the caller then reads the text the usual way, which gives its result or
// its error.
#include "halvoren_api/src/model/model_codec.h"

#include "foundation/json/fast_json.h"
#include "foundation/json/json.h"
#include "foundation/json/json_limits.h"
#include "foundation/time/date_time.h"
#include "halvoren_api/src/model/model_decode_error.h"
#include "halvoren_api/src/model/model_read_rules.h"

#include <QtCore/QVarLengthArray>

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

namespace halvoren::api {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// The text reader gives up; the caller reads the text the usual way.
struct TextReadMiss {};

[[noreturn]] void giveUp() { throw TextReadMiss{}; }

const foundation::Json& jsonNull() {
  static const foundation::Json value;
  return value;
}

// The array or object `value` is, by value: value_unsafe() of the temporary result refers into it, and a
// range-for over that reference would outlive it.
simdjson::dom::array arrayOf(const element& value) { return value.get_array().value_unsafe(); }
simdjson::dom::object objectOf(const element& value) { return value.get_object().value_unsafe(); }

QString textOf(const element& value) {
  const std::string_view text = value.get_string().value_unsafe();
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// What DateTime::parse reads from the text; a text it refuses is left to the tree reader, which reports it.
foundation::DateTime dateTimeOf(const element& value) {
  const std::string_view text = value.get_string().value_unsafe();
  // Wire date-times are short ASCII texts: widened on the stack rather than decoded into a QString.
  char16_t wide[48];
  std::optional<foundation::DateTime> parsed;
  if (text.size() <= std::size(wide) &&
      std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; })) {
    std::copy(text.begin(), text.end(), wide);
    parsed = foundation::DateTime::tryParse(QStringView(wide, qsizetype(text.size())));
  } else {
    parsed = foundation::DateTime::tryParse(textOf(value));
  }
  if (!parsed) giveUp();
  return *parsed;
}

void readTextObject(const ModelInfo& info, const element& value, void* model);

qint64 integerOf(const element& value, element_type kind) {
  switch (kind) {
    case element_type::INT64:
      return value.get_int64().value_unsafe();
    case element_type::UINT64: {
      const uint64_t u = value.get_uint64().value_unsafe();
      if (u > uint64_t(std::numeric_limits<qint64>::max())) giveUp();
      return qint64(u);
    }
    case element_type::DOUBLE:
      if (const auto whole = foundation::truncatedInteger(value.get_double().value_unsafe())) return *whole;
      giveUp();
    default:
      giveUp();
  }
}

double doubleOf(const element& value, element_type kind) {
  switch (kind) {
    case element_type::INT64:
      return double(value.get_int64().value_unsafe());
    case element_type::UINT64:
      return double(value.get_uint64().value_unsafe());
    case element_type::DOUBLE:
      return value.get_double().value_unsafe();
    default:
      giveUp();
  }
}

void readTextValue(const TypeInfo& type, const element& value, void* slot) {
  const element_type kind = value.type();
  if (kind == element_type::NULL_VALUE) {
    read_rules::readTreeValue(type, jsonNull(), slot);
    return;
  }
  switch (type.kind) {
    case TypeKind::String:
      if (kind != element_type::STRING) giveUp();
      *static_cast<QString*>(slot) = textOf(value);
      return;
    case TypeKind::Int:
      *static_cast<qint64*>(slot) = integerOf(value, kind);
      return;
    case TypeKind::Double:
      *static_cast<double*>(slot) = doubleOf(value, kind);
      return;
    case TypeKind::Number:
      if (kind != element_type::INT64 && kind != element_type::UINT64 && kind != element_type::DOUBLE)
        giveUp();
      *static_cast<foundation::Json*>(slot) = foundation::fastJsonTree(value);
      return;
    case TypeKind::Bool:
      if (kind != element_type::BOOL) giveUp();
      *static_cast<bool*>(slot) = value.get_bool().value_unsafe();
      return;
    case TypeKind::DateTime:
      if (kind != element_type::STRING) giveUp();
      *static_cast<foundation::DateTime*>(slot) = dateTimeOf(value);
      return;
    case TypeKind::Json:
    case TypeKind::Object:
      *static_cast<foundation::Json*>(slot) = foundation::fastJsonTree(value);
      return;
    case TypeKind::ModelNull:
      return;
    case TypeKind::Enum: {
      if (kind != element_type::STRING) giveUp();
      const int index = read_rules::enumIndex(*type.enumeration, value.get_string().value_unsafe());
      if (index < 0) giveUp();
      std::memcpy(slot, &index, sizeof index);  // enums are declared with int storage
      return;
    }
    case TypeKind::Model:
      if (kind != element_type::OBJECT) giveUp();
      readTextObject(*type.model, value, slot);
      return;
    case TypeKind::List: {
      if (kind != element_type::ARRAY) giveUp();
      const simdjson::dom::array array = arrayOf(value);
      // A page of thousands of models would otherwise be moved to a larger block again and again.
      type.sequence->reserve(slot, qsizetype(array.size()));
      for (const element child : array) readTextValue(*type.element, child, type.sequence->append(slot));
      return;
    }
    case TypeKind::Set: {
      if (kind != element_type::ARRAY) giveUp();
      read_rules::SetInserter set(type, slot);
      for (const element child : arrayOf(value)) {
        readTextValue(*type.element, child, set.next());
        set.keep();
      }
      return;
    }
    case TypeKind::Map:
      if (kind != element_type::OBJECT) giveUp();
      for (const simdjson::dom::key_value_pair entry : objectOf(value)) {
        const QString key = QString::fromUtf8(entry.key.data(), qsizetype(entry.key.size()));
        // A repeated key keeps its first position and its last value in a Json tree: left to that reader.
        if (type.map->find(slot, key)) giveUp();
        readTextValue(*type.element, entry.value, type.map->append(slot, key));
      }
      return;
    case TypeKind::Optional:
      readTextValue(*type.element, value, type.optional->emplace(slot));
      return;
  }
}

// Whether the field key `name` (NUL-terminated) is `key`, without measuring `name` first.
// A key holding "\u0000" never matches: `name` ends there.
bool sameKey(std::string_view key, const char* name) {
  for (size_t i = 0; i < key.size(); ++i)
    if (name[i] != key[i] || name[i] == '\0') return false;
  return name[key.size()] == '\0';
}

int fieldIndex(const ModelInfo& info, std::string_view key, int& next) {
  for (int step = 0; step < info.fieldCount; ++step) {
    int i = next + step;
    if (i >= info.fieldCount) i -= info.fieldCount;
    if (sameKey(key, info.fields[i].key)) {
      next = i + 1;
      return i;
    }
  }
  return -1;
}

void readTextObject(const ModelInfo& info, const element& value, void* model) {
  QVarLengthArray<bool, 64> seen(info.fieldCount);
  std::fill(seen.begin(), seen.end(), false);
  int next = 0;
  for (const simdjson::dom::key_value_pair entry : objectOf(value)) {
    const int i = fieldIndex(info, entry.key, next);
    if (i < 0) continue;  // unknown keys are ignored
    if (seen[i]) giveUp();
    seen[i] = true;
    const FieldInfo& field = info.fields[i];
    if (entry.value.is_null())
      read_rules::readTreeField(field, jsonNull(), model);
    else
      readTextValue(*field.type, entry.value, static_cast<char*>(model) + field.offset);
  }
  for (int i = 0; i < info.fieldCount; ++i) {
    if (seen[i]) continue;
    if (keyRequired(info.fields[i].presence)) giveUp();
    read_rules::readTreeField(info.fields[i], jsonNull(), model);
  }
}

}  // namespace

bool ModelCodec::readText(const ModelInfo& info, QByteArrayView text, void* model) {
  bool read = false;
  foundation::parseFastJson(text, [&](const element& root) {
    if (root.type() != element_type::OBJECT) return;
    try {
      readTextObject(info, root, model);
      read = true;
    } catch (const TextReadMiss&) {
    } catch (const read_rules::ConversionFailure&) {
    } catch (const ModelDecodeError&) {
    }
  });
  return read;
}

}  // namespace halvoren::api
