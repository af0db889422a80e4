// deserialize: the type registry. A decoded JSON value and the name of a type in, a value of that type out.
//
// Names: "String", "int", "bool" and "double" convert as their text forms allow ("bool" is true exactly for
// true, "true" in any letter case and "1"); a model class name runs that class's reader (the value must
// be an object); "List<T>" converts each element of an array, "Map<String,T>" each value of an object (the
// element name trimmed). Anything else, a name that differs from a class only in letter case included,
// fails with "Cannot deserialize". Every REST operation reads its reply envelope through here.
//
//   auto reply = deserialize<ListSessionsApiResponse>(body, u"ListSessionsApiResponse"_s);
//   QList<qint64> ids = deserialize<QList<qint64>>(json, u"List<int>"_s);
//   std::any any = deserialize(json, u"Map<String, ApiMeta>"_s);   // StringMap<std::any> of ApiMeta
//
// Results: QString, qint64, bool, double, the model struct, QList<std::any>, StringMap<std::any>; the typed
// form converts them (element by element for lists and maps) and throws DeserializeTypeError on a mismatch.
// Throws ModelDecodeError from a reader, or the errors of deserialize_error.h. `growable` is accepted for
// the callers' sake and changes nothing: the lists built here can always grow.
//
// The name table is built once on first use (thread-safe); calls keep no other state.
#pragma once

#include "halvoren_api/src/deserialize/deserialize_error.h"
#include "halvoren_api/src/model/json_fwd.h"
#include "halvoren_api/src/model/string_map.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QList>
#include <QtCore/QString>

#include <any>
#include <concepts>
#include <cstring>
#include <typeinfo>

namespace halvoren::api {

std::any deserialize(const foundation::Json& value, const QString& typeName, bool growable = true);

// A JSON text read as `typeName`, as deserialize(parseJson(text), typeName) reads it, with the same result or
// error (JsonParseError for text that is no JSON). A model class is read straight from the text, several
// times faster, when ModelCodec::readText can; everything else goes the way of a parsed tree.
std::any deserializeText(QByteArrayView text, const QString& typeName);

namespace detail {

[[noreturn]] void throwResultTypeMismatch(const QString& typeName);

// Whether `typeName` is the registry's name of the model class `type`.
bool namesModel(const QString& typeName, const std::type_info& type);
// The registry's name of the model class `type`, found by the address of its type_info; null when this module's
// type_info of it is not the registry's (namesModel then compares by name). Lives as long as the process.
const QString* registeredModelName(const std::type_info& type);
// Whether `name` is `own`, a registry name (never empty), as QString's == tells: compared in line by a plain
// memcmp of the characters rather than through Qt's general string comparison.
inline bool isRegisteredName(const QString& name, const QString& own) {
  const qsizetype size = own.size();
  return name.size() == size &&
         std::memcmp(name.data_ptr().data(), own.data_ptr().data(), size_t(size) * sizeof(QChar)) == 0;
}
// namesModel for a model type T, its name looked up once.
template <typename T>
bool namesModelOf(const QString& typeName) {
  static const QString* const own = registeredModelName(typeid(T));
  return own ? isRegisteredName(typeName, *own) : namesModel(typeName, typeid(T));
}

// The generated models, which read themselves from a JSON object.
template <typename T>
concept ReadsItself = requires(const foundation::Json& json) {
  { T::fromJson(json) } -> std::same_as<T>;
};

template <typename T>
struct FromAny {
  static T convert(std::any&& value, const QString& typeName) {
    if (T* result = std::any_cast<T>(&value)) return std::move(*result);
    throwResultTypeMismatch(typeName);
  }
};

template <>
struct FromAny<std::any> {
  static std::any convert(std::any&& value, const QString&) { return std::move(value); }
};

template <typename T>
struct FromAny<QList<T>> {
  static QList<T> convert(std::any&& value, const QString& typeName) {
    auto* list = std::any_cast<QList<std::any>>(&value);
    if (!list) throwResultTypeMismatch(typeName);
    QList<T> out;
    out.reserve(list->size());
    for (std::any& element : *list) out.append(FromAny<T>::convert(std::move(element), typeName));
    return out;
  }
};

template <typename T>
struct FromAny<StringMap<T>> {
  static StringMap<T> convert(std::any&& value, const QString& typeName) {
    auto* map = std::any_cast<StringMap<std::any>>(&value);
    if (!map) throwResultTypeMismatch(typeName);
    StringMap<T> out;
    for (const auto& [key, element] : *map)
      out.append(key) = FromAny<T>::convert(std::any(element), typeName);
    return out;
  }
};

// Every other typed read: through std::any, out of line so that the model's own path stays small enough to
// sit in its caller.
template <typename T>
[[gnu::noinline]] T deserializeThroughAny(const foundation::Json& value, const QString& typeName,
                                          bool growable) {
  return FromAny<T>::convert(deserialize(value, typeName, growable), typeName);
}

}  // namespace detail

template <typename T>
T deserialize(const foundation::Json& value, const QString& typeName, bool growable = true) {
  if constexpr (detail::ReadsItself<T>) {
    // A model asked for by its own class name is read straight into its type: the same reader and result,
    // without the round through std::any (an allocation and a move, a large share for a small model). A value
    // that is no object goes the general way, which refuses it with the registry's own error.
    if (detail::namesModelOf<T>(typeName) && value.is_object()) return T::fromJson(value);
  }
  return detail::deserializeThroughAny<T>(value, typeName, growable);
}

template <typename T>
T deserializeText(QByteArrayView text, const QString& typeName) {
  return detail::FromAny<T>::convert(deserializeText(text, typeName), typeName);
}

}  // namespace halvoren::api
