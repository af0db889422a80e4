// The descriptors from which every wire model is read, written, compared, hashed and printed.
//
// The generator (tools/api_generator.py) emits, per model, a constant table of FieldInfo (JSON key, presence,
// type, how to reach the member) and one ModelInfo; per enum an EnumInfo with its wire texts. A TypeInfo
// says what a member holds: a primitive, an enum, a model, or a container of another TypeInfo. ModelCodec
// walks these tables, so the per-model code stays a few lines and one codec serves every model.
//
//   constexpr FieldInfo kFields[] = {{"id", Presence::Required, &schema::Int, offsetof(X, id)}};
//   constexpr ModelInfo kX{"X", kFields, 1};
//
// Everything here is constant data, initialised before main and never changed: safe from any thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <cstddef>

namespace halvoren::api {

enum class TypeKind : quint8 {
  String,     // QString
  Int,        // qint64: any JSON number, the fraction cut toward zero
  Double,     // double: any JSON number
  Number,     // foundation::Json: any JSON number kept as given (2 stays 2, 2.5 stays 2.5); 2 equals 2.0
  Bool,       // bool
  DateTime,   // foundation::DateTime, ISO 8601 text on the wire
  Json,       // foundation::Json: any value, null included, kept as decoded
  Object,     // foundation::Json: any value but null
  ModelNull,  // ModelNull: the value is ignored; written as {}
  Enum,       // an enum class with int storage: one of its wire texts
  Model,      // a generated struct
  List,       // QList<element>
  Set,        // QList<element> holding each value once, at its first position
  Map,        // StringMap<element>
  Optional,   // std::optional<element>: null or missing reads as empty
};

enum class Presence : quint8 {
  Required,          // key must be present; null fails (except for Json and ModelNull)
  RequiredNullable,  // key must be present; null reads as empty and is written as null
  Optional,          // key may be missing or null; written only when it holds a value
  Default,           // key may be missing or null, which leaves the member's default; always written
  RequiredDefault,   // key must be present; null leaves the member's default; always written
  ReadDefault,       // like Optional, but a missing or null key reads as FieldInfo::readDefault
};

// Whether decoding fails when the key of a field with this presence is missing.
constexpr bool keyRequired(Presence p) {
  return p == Presence::Required || p == Presence::RequiredNullable || p == Presence::RequiredDefault;
}

// How the codec reaches the elements of a QList<T> without knowing T.
struct SequenceOps {
  qsizetype (*size)(const void* list);
  const void* (*at)(const void* list, qsizetype index);
  void* (*append)(void* list);  // appends a default element and returns it
  void (*removeLast)(void* list);
  void (*reserve)(void* list, qsizetype count);  // room for `count` elements, so appending does not move them
};

// How the codec reaches the entries of a StringMap<T>.
struct MapOps {
  qsizetype (*size)(const void* map);
  const QString& (*keyAt)(const void* map, qsizetype index);
  const void* (*valueAt)(const void* map, qsizetype index);
  const void* (*find)(const void* map, const QString& key);  // nullptr when absent
  void* (*append)(void* map, const QString& key);            // appends a default value and returns it
};

// How the codec reaches the value of a std::optional<T>.
struct OptionalOps {
  const void* (*value)(const void* optional);  // nullptr when empty
  void* (*emplace)(void* optional);            // makes a default value and returns it
  void (*reset)(void* optional);
};

struct ModelInfo;
struct EnumInfo;

struct TypeInfo {
  TypeKind kind;
  const TypeInfo* element = nullptr;  // List, Set, Map, Optional
  const ModelInfo* model = nullptr;   // Model
  const EnumInfo* enumeration = nullptr;
  const SequenceOps* sequence = nullptr;  // List, Set
  const MapOps* map = nullptr;
  const OptionalOps* optional = nullptr;
};

struct FieldInfo {
  const char* key;  // the JSON key, UTF-8
  Presence presence;
  const TypeInfo* type;
  // Where the member sits inside a model instance. An offset rather than an accessor function per member:
  // with about 1,500 models the accessors were a large part of the generated code's compile time. The
  // structs have no virtual bases, so the offset of a member is fixed.
  size_t offset;
  // ReadDefault only: the JSON text of the value that a missing or null key reads as. A model built in
  // code holds no such value until given one, so only what was read or set is written.
  const char* readDefault = nullptr;
  // The value stays out of the text form (toString), which shows a mask in its place; toJson writes it.
  bool secret = false;
};

struct ModelInfo {
  const char* name;
  const FieldInfo* fields;
  int fieldCount;
};

struct EnumInfo {
  const char* name;
  const char* const* wireTexts;  // index = the enumerator's value
  int count;
};

}  // namespace halvoren::api
