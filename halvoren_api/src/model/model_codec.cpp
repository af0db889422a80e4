#include "halvoren_api/src/model/model_codec.h"

#include "foundation/json/json.h"
#include "foundation/json/json_limits.h"
#include "foundation/time/date_time.h"
#include "halvoren_api/src/model/json_text_form.h"
#include "halvoren_api/src/model/model_decode_error.h"
#include "halvoren_api/src/model/model_read_rules.h"
#include "halvoren_api/src/model/string_map.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QStringList>
#include <QtCore/QVarLengthArray>

#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace halvoren::api {
namespace {

using foundation::Json;
using JsonObject = Json::object_t;
using read_rules::ConversionFailure;
using read_rules::enumIndex;

[[noreturn]] void fail(QString reason) { throw ConversionFailure{std::move(reason)}; }

const Json& nullJson() {
  static const Json value;
  return value;
}

QString toQString(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString describeKind(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return QStringLiteral("null");
    case Json::value_t::boolean:
      return QStringLiteral("a boolean");
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return QStringLiteral("a number");
    case Json::value_t::string:
      return QStringLiteral("a string");
    case Json::value_t::array:
      return QStringLiteral("an array");
    case Json::value_t::object:
      return QStringLiteral("an object");
    default:
      return QStringLiteral("an unsupported value");
  }
}

[[noreturn]] void mismatch(const char* expected, const Json& value) {
  fail(QStringLiteral("Expected %1, but got %2.").arg(QLatin1String(expected), describeKind(value)));
}

QString supportedValues(const EnumInfo& info) {
  QString out;
  for (int i = 0; i < info.count; ++i) {
    if (i) out += QLatin1String(", ");
    out += QString::fromUtf8(info.wireTexts[i]);
  }
  return out;
}

// Enums are declared with int storage, so their bytes are an int's.
int loadEnum(const void* slot) {
  int value;
  std::memcpy(&value, slot, sizeof value);
  return value;
}

// An integer as is, a real truncated toward zero.
qint64 toInteger(const Json& value) {
  if (!value.is_number()) mismatch("a number", value);
  if (const auto whole = foundation::jsonTruncatedInteger(value)) return *whole;
  fail(QStringLiteral("%1 is outside the 64-bit integer range.").arg(QString::fromStdString(value.dump())));
}

const Json* findKey(const JsonObject& object, std::string_view key, size_t& hint) {
  // Servers send keys in declaration order, so the key after the last one found is tried first.
  const size_t n = object.size();
  auto begin = object.begin();
  for (size_t step = 0; step < n; ++step) {
    size_t i = hint + step;
    if (i >= n) i -= n;
    const auto& entry = begin[std::ptrdiff_t(i)];
    if (entry.first == key) {
      hint = i + 1;
      return &entry.second;
    }
  }
  return nullptr;
}

void readObject(const ModelInfo& info, const Json& json, void* model);

// One table serves reading and writing, so the member comes back mutable; the writers do not write.
void* memberOf(const FieldInfo& field, const void* model) {
  return static_cast<char*>(const_cast<void*>(model)) + field.offset;
}

bool equalValues(const TypeInfo& type, const void* a, const void* b);
size_t hashValue(const TypeInfo& type, const void* value);

void readEnum(const EnumInfo& info, const Json& value, void* slot) {
  if (value.is_null())
    fail(QStringLiteral("A value must be provided. Supported values: ") + supportedValues(info));
  if (value.is_string()) {
    const int index = enumIndex(info, value.get_ref<const std::string&>());
    if (index >= 0) {
      std::memcpy(slot, &index, sizeof index);
      return;
    }
  }
  const QString shown = value.is_string() ? toQString(value.get_ref<const std::string&>())
                                          : QString::fromStdString(value.dump());
  fail(QLatin1Char('`') + shown + QStringLiteral("` is not one of the supported values: ") +
       supportedValues(info));
}

void readDateTime(const Json& value, void* slot) {
  if (!value.is_string()) mismatch("a date-time text", value);
  try {
    *static_cast<foundation::DateTime*>(slot) =
        foundation::DateTime::parse(toQString(value.get_ref<const std::string&>()));
  } catch (const foundation::DateFormatException& e) {
    QString reason = e.message();
    if (e.offset()) reason += QStringLiteral(" at offset %1.").arg(*e.offset());
    fail(reason);
  }
}

void readValue(const TypeInfo& type, const Json& value, void* slot);

void readSet(const TypeInfo& type, const Json& value, void* slot) {
  if (!value.is_array()) mismatch("an array", value);
  read_rules::SetInserter set(type, slot);
  for (const Json& element : value) {
    readValue(*type.element, element, set.next());
    set.keep();
  }
}

void readValue(const TypeInfo& type, const Json& value, void* slot) {
  switch (type.kind) {
    case TypeKind::String:
      if (!value.is_string()) mismatch("a string", value);
      *static_cast<QString*>(slot) = toQString(value.get_ref<const std::string&>());
      return;
    case TypeKind::Int:
      *static_cast<qint64*>(slot) = toInteger(value);
      return;
    case TypeKind::Double:
      if (!value.is_number()) mismatch("a number", value);
      *static_cast<double*>(slot) = value.get<double>();
      return;
    case TypeKind::Number:
      if (!value.is_number()) mismatch("a number", value);
      *static_cast<Json*>(slot) = value;
      return;
    case TypeKind::Bool:
      if (!value.is_boolean()) mismatch("a boolean", value);
      *static_cast<bool*>(slot) = value.get<bool>();
      return;
    case TypeKind::DateTime:
      readDateTime(value, slot);
      return;
    case TypeKind::Object:
      if (value.is_null()) mismatch("a value", value);
      [[fallthrough]];
    case TypeKind::Json:
      *static_cast<Json*>(slot) = value;
      return;
    case TypeKind::ModelNull:
      return;
    case TypeKind::Enum:
      readEnum(*type.enumeration, value, slot);
      return;
    case TypeKind::Model:
      if (!value.is_object()) mismatch("an object", value);
      readObject(*type.model, value, slot);
      return;
    case TypeKind::List:
      if (!value.is_array()) mismatch("an array", value);
      for (const Json& element : value) readValue(*type.element, element, type.sequence->append(slot));
      return;
    case TypeKind::Set:
      readSet(type, value, slot);
      return;
    case TypeKind::Map:
      if (!value.is_object()) mismatch("an object", value);
      for (const auto& [key, element] : value.get_ref<const JsonObject&>())
        readValue(*type.element, element, type.map->append(slot, toQString(key)));
      return;
    case TypeKind::Optional:
      if (value.is_null()) {
        type.optional->reset(slot);
        return;
      }
      readValue(*type.element, value, type.optional->emplace(slot));
      return;
  }
}

void readField(const FieldInfo& field, const Json& value, void* model) {
  if ((field.presence == Presence::Default || field.presence == Presence::RequiredDefault) && value.is_null())
    return;  // keeps the member's default
  if (field.presence == Presence::ReadDefault && value.is_null()) {
    readValue(*field.type, Json::parse(field.readDefault), memberOf(field, model));
    return;
  }
  readValue(*field.type, value, memberOf(field, model));
}

void readObject(const ModelInfo& info, const Json& json, void* model) {
  const auto& object = json.get_ref<const JsonObject&>();
  QVarLengthArray<const Json*, 64> values(info.fieldCount);
  size_t hint = 0;
  bool anyMissing = false;
  for (int i = 0; i < info.fieldCount; ++i) {
    const FieldInfo& field = info.fields[i];
    values[i] = findKey(object, field.key, hint);
    if (!values[i] && keyRequired(field.presence)) anyMissing = true;
  }
  if (anyMissing) {
    QStringList missing;
    for (int i = 0; i < info.fieldCount; ++i) {
      if (!values[i] && keyRequired(info.fields[i].presence))
        missing << QString::fromUtf8(info.fields[i].key);
    }
    throw ModelDecodeError(
        QString::fromUtf8(info.name), missing.first(), json,
        QStringLiteral("Required keys are missing: ") + missing.join(QLatin1String(", ")) + QLatin1Char('.'));
  }
  for (int i = 0; i < info.fieldCount; ++i) {
    const FieldInfo& field = info.fields[i];
    try {
      readField(field, values[i] ? *values[i] : nullJson(), model);
    } catch (const ConversionFailure& failure) {
      throw ModelDecodeError(QString::fromUtf8(info.name), QString::fromUtf8(field.key), json,
                             failure.reason);
    }
  }
}

// What the text form shows in place of a secret member's value.
constexpr const char* kSecretMask = "***";

// `forText` writes for the text form: secret members show a mask instead of their value.
Json writeObject(const ModelInfo& info, const void* model, bool forText);

Json writeValue(const TypeInfo& type, const void* slot, bool forText) {
  switch (type.kind) {
    case TypeKind::String:
      return static_cast<const QString*>(slot)->toStdString();
    case TypeKind::Int:
      return *static_cast<const qint64*>(slot);
    case TypeKind::Double:
      return *static_cast<const double*>(slot);
    case TypeKind::Bool:
      return *static_cast<const bool*>(slot);
    case TypeKind::DateTime:
      return static_cast<const foundation::DateTime*>(slot)->toIso8601String().toStdString();
    case TypeKind::Json:
    case TypeKind::Object:
    case TypeKind::Number:
      return *static_cast<const Json*>(slot);
    case TypeKind::ModelNull:
      return Json::object();
    case TypeKind::Enum:
      return std::string(type.enumeration->wireTexts[loadEnum(slot)]);
    case TypeKind::Model:
      return writeObject(*type.model, slot, forText);
    case TypeKind::List:
    case TypeKind::Set: {
      Json out = Json::array();
      const qsizetype n = type.sequence->size(slot);
      out.get_ref<Json::array_t&>().reserve(size_t(n));
      for (qsizetype i = 0; i < n; ++i)
        out.push_back(writeValue(*type.element, type.sequence->at(slot, i), forText));
      return out;
    }
    case TypeKind::Map: {
      Json out = Json::object();
      auto& object = out.get_ref<JsonObject&>();
      const qsizetype n = type.map->size(slot);
      for (qsizetype i = 0; i < n; ++i)
        object.emplace_back(type.map->keyAt(slot, i).toStdString(),
                            writeValue(*type.element, type.map->valueAt(slot, i), forText));
      return out;
    }
    case TypeKind::Optional: {
      const void* value = type.optional->value(slot);
      return value ? writeValue(*type.element, value, forText) : Json(nullptr);
    }
  }
  return nullptr;
}

Json writeObject(const ModelInfo& info, const void* model, bool forText) {
  Json out = Json::object();
  auto& object = out.get_ref<JsonObject&>();
  object.reserve(size_t(info.fieldCount));
  for (int i = 0; i < info.fieldCount; ++i) {
    const FieldInfo& field = info.fields[i];
    const void* slot = memberOf(field, model);
    if ((field.presence == Presence::Optional || field.presence == Presence::ReadDefault) &&
        field.type->kind == TypeKind::Optional && !field.type->optional->value(slot))
      continue;
    // Keys are distinct by construction, so entries go straight to the end without a lookup.
    const bool empty = field.type->kind == TypeKind::Optional && !field.type->optional->value(slot);
    if (forText && field.secret && !empty)
      object.emplace_back(field.key, kSecretMask);
    else
      object.emplace_back(field.key, writeValue(*field.type, slot, forText));
  }
  return out;
}

bool equalObjects(const ModelInfo& info, const void* a, const void* b) {
  for (int i = 0; i < info.fieldCount; ++i) {
    const FieldInfo& field = info.fields[i];
    if (!equalValues(*field.type, memberOf(field, a), memberOf(field, b))) return false;
  }
  return true;
}

bool containsValue(const TypeInfo& sequence, const void* list, const void* value) {
  const qsizetype n = sequence.sequence->size(list);
  for (qsizetype i = 0; i < n; ++i)
    if (equalValues(*sequence.element, sequence.sequence->at(list, i), value)) return true;
  return false;
}

bool equalValues(const TypeInfo& type, const void* a, const void* b) {
  switch (type.kind) {
    case TypeKind::String:
      return *static_cast<const QString*>(a) == *static_cast<const QString*>(b);
    case TypeKind::Int:
      return *static_cast<const qint64*>(a) == *static_cast<const qint64*>(b);
    case TypeKind::Double:
      return *static_cast<const double*>(a) == *static_cast<const double*>(b);
    case TypeKind::Bool:
      return *static_cast<const bool*>(a) == *static_cast<const bool*>(b);
    case TypeKind::DateTime:
      return *static_cast<const foundation::DateTime*>(a) == *static_cast<const foundation::DateTime*>(b);
    case TypeKind::Json:
    case TypeKind::Object:
    case TypeKind::Number:  // Json's == compares numbers by value: 2 equals 2.0
      return *static_cast<const Json*>(a) == *static_cast<const Json*>(b);
    case TypeKind::ModelNull:
      return true;
    case TypeKind::Enum:
      return loadEnum(a) == loadEnum(b);
    case TypeKind::Model:
      return equalObjects(*type.model, a, b);
    case TypeKind::List: {
      const qsizetype n = type.sequence->size(a);
      if (n != type.sequence->size(b)) return false;
      for (qsizetype i = 0; i < n; ++i)
        if (!equalValues(*type.element, type.sequence->at(a, i), type.sequence->at(b, i))) return false;
      return true;
    }
    case TypeKind::Set: {
      // Each side holds every value once, so equal sizes and inclusion mean the same values.
      const qsizetype n = type.sequence->size(a);
      if (n != type.sequence->size(b)) return false;
      for (qsizetype i = 0; i < n; ++i)
        if (!containsValue(type, b, type.sequence->at(a, i))) return false;
      return true;
    }
    case TypeKind::Map: {
      const qsizetype n = type.map->size(a);
      if (n != type.map->size(b)) return false;
      for (qsizetype i = 0; i < n; ++i) {
        const void* other = type.map->find(b, type.map->keyAt(a, i));
        if (!other || !equalValues(*type.element, type.map->valueAt(a, i), other)) return false;
      }
      return true;
    }
    case TypeKind::Optional: {
      const void* x = type.optional->value(a);
      const void* y = type.optional->value(b);
      if (!x || !y) return x == y;
      return equalValues(*type.element, x, y);
    }
  }
  return false;
}

constexpr size_t kAbsentHash = 0x2f0a'9b1du;

size_t hashJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::boolean:
      return qHash(int(value.get<bool>()));
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      // Json's == compares numbers by value across integer and floating kinds; hashing them all as
      // doubles keeps the hash consistent with it.
      return qHash(value.get<double>());
    case Json::value_t::string: {
      const auto& s = value.get_ref<const std::string&>();
      return qHashBits(s.data(), s.size());
    }
    case Json::value_t::array: {
      size_t h = 1;
      for (const Json& element : value) h = h * 31 + hashJson(element);
      return h;
    }
    case Json::value_t::object: {
      size_t h = 2;
      for (const auto& [key, element] : value.get_ref<const JsonObject&>())
        h = h * 31 + (qHashBits(key.data(), key.size()) ^ hashJson(element));
      return h;
    }
    default:
      return kAbsentHash;
  }
}

size_t hashObject(const ModelInfo& info, const void* model) {
  size_t sum = 0;  // wraps on overflow
  for (int i = 0; i < info.fieldCount; ++i)
    sum += hashValue(*info.fields[i].type, memberOf(info.fields[i], model));
  return sum;
}

size_t hashValue(const TypeInfo& type, const void* value) {
  switch (type.kind) {
    case TypeKind::String:
      return qHash(*static_cast<const QString*>(value));
    case TypeKind::Int:
      return qHash(*static_cast<const qint64*>(value));
    case TypeKind::Double:
      return qHash(*static_cast<const double*>(value));
    case TypeKind::Bool:
      return qHash(int(*static_cast<const bool*>(value)));
    case TypeKind::DateTime:
      return qHash(*static_cast<const foundation::DateTime*>(value));
    case TypeKind::Json:
    case TypeKind::Object:
    case TypeKind::Number:
      return hashJson(*static_cast<const Json*>(value));
    case TypeKind::ModelNull:
      return 0x6e75'6c6cu;
    case TypeKind::Enum:
      return qHash(loadEnum(value));
    case TypeKind::Model:
      return hashObject(*type.model, value);
    case TypeKind::List: {
      size_t h = 1;
      const qsizetype n = type.sequence->size(value);
      for (qsizetype i = 0; i < n; ++i) h = h * 31 + hashValue(*type.element, type.sequence->at(value, i));
      return h;
    }
    case TypeKind::Set: {
      size_t h = 3;  // order-free, like the set's equality
      const qsizetype n = type.sequence->size(value);
      for (qsizetype i = 0; i < n; ++i) h += hashValue(*type.element, type.sequence->at(value, i));
      return h;
    }
    case TypeKind::Map: {
      size_t h = 4;
      const qsizetype n = type.map->size(value);
      for (qsizetype i = 0; i < n; ++i)
        h += qHash(type.map->keyAt(value, i)) ^ hashValue(*type.element, type.map->valueAt(value, i));
      return h;
    }
    case TypeKind::Optional: {
      const void* inner = type.optional->value(value);
      return inner ? hashValue(*type.element, inner) : kAbsentHash;
    }
  }
  return 0;
}

}  // namespace

namespace read_rules {

int enumIndex(const EnumInfo& info, std::string_view text) {
  for (int i = 0; i < info.count; ++i)
    if (text == info.wireTexts[i]) return i;
  return -1;
}

void readTreeValue(const TypeInfo& type, const Json& value, void* slot) { readValue(type, value, slot); }

void readTreeField(const FieldInfo& field, const Json& value, void* model) { readField(field, value, model); }

void SetInserter::keep() {
  const qsizetype last = type_.sequence->size(slot_) - 1;
  const void* added = type_.sequence->at(slot_, last);
  const size_t h = hashValue(*type_.element, added);
  for (auto [it, end] = seen_.equal_range(h); it != end; ++it) {
    if (equalValues(*type_.element, type_.sequence->at(slot_, it->second), added)) {
      type_.sequence->removeLast(slot_);
      return;
    }
  }
  seen_.emplace(h, last);
}

}  // namespace read_rules

void ModelCodec::read(const ModelInfo& info, const Json& json, void* model) {
  if (!json.is_object())
    throw ModelDecodeError(QString::fromUtf8(info.name), std::nullopt, json,
                           QStringLiteral("Expected an object, but got %1.").arg(describeKind(json)));
  readObject(info, json, model);
}

Json ModelCodec::write(const ModelInfo& info, const void* model) { return writeObject(info, model, false); }

bool ModelCodec::equals(const ModelInfo& info, const void* a, const void* b) {
  return equalObjects(info, a, b);
}

size_t ModelCodec::hash(const ModelInfo& info, const void* model, size_t seed) {
  return qHashMulti(seed, hashObject(info, model));
}

QString ModelCodec::text(const ModelInfo& info, const void* model) {
  return jsonTextForm(writeObject(info, model, true));
}

QString ModelCodec::wireText(const EnumInfo& info, int value) {
  return value >= 0 && value < info.count ? QString::fromUtf8(info.wireTexts[value]) : QString();
}

bool ModelCodec::enumValue(const EnumInfo& info, QStringView text, int& value) {
  const QByteArray utf8 = text.toUtf8();
  const int index = enumIndex(info, std::string_view(utf8.constData(), size_t(utf8.size())));
  if (index < 0) return false;
  value = index;
  return true;
}

}  // namespace halvoren::api
