#include "halvoren_api/src/deserialize/deserialize.h"

#include "foundation/json/json.h"
#include "foundation/json/json_limits.h"
#include "halvoren_api/src/deserialize/model_reader.h"
#include "halvoren_api/src/model/json_text_form.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

#include <charconv>
#include <string_view>

namespace halvoren::api {
namespace {

using foundation::Json;

// Keyed by QString, as the names come: a lookup converts nothing and allocates nothing.
const QHash<QString, const ModelReader*>& readersByName() {
  static const auto table = [] {
    QHash<QString, const ModelReader*> byName;
    for (const auto& span : modelReaderTables())
      for (const ModelReader& reader : span) byName.insert(QString::fromUtf8(reader.name), &reader);
    return byName;
  }();
  return table;
}

const ModelReader* readerNamed(const QString& name) { return readersByName().value(name, nullptr); }

void checkObject(const Json& value, const QString& name) {
  if (!value.is_object())
    throw DeserializeTypeError(QStringLiteral("A %1 is read from a JSON object, not from %2.")
                                   .arg(name, QString::fromStdString(value.type_name())));
}

[[noreturn]] void cannotDeserialize() { throw DeserializeError(QStringLiteral("Cannot deserialize")); }

// An integer literal as the server's original client accepted it: blanks around, a sign, decimal digits
// or "0x" and hexadecimal digits.
qint64 parseInteger(const QString& text) {
  const QByteArray bytes = text.trimmed().toUtf8();
  std::string_view s(bytes.constData(), size_t(bytes.size()));
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  const std::uint64_t limit = negative ? std::uint64_t(INT64_MAX) + 1 : std::uint64_t(INT64_MAX);
  if (s.empty() || error != std::errc() || end != s.data() + s.size() || magnitude > limit)
    throw DeserializeFormatError(QStringLiteral("Invalid integer: %1").arg(text));
  return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

// A real literal as the server's original client accepted it: an optional sign, then "NaN", "Infinity", or
// decimal digits with an optional point (a point needs a digit on one side) and an optional exponent. One
// pass: a backtracking pattern for this takes seconds on a text of 200,000 digits.
bool isDoubleLiteral(QStringView text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  const auto digits = [&] {
    const qsizetype start = i;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') ++i;
    return i - start;
  };
  if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
  if (const QStringView rest = text.mid(i); rest == u"NaN" || rest == u"Infinity") return true;
  const qsizetype whole = digits();
  qsizetype fraction = 0;
  if (i < n && text[i] == u'.') {
    ++i;
    fraction = digits();
  }
  if (whole == 0 && fraction == 0) return false;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    if (digits() == 0) return false;
  }
  return i == n;
}

double parseDouble(const QString& text) {
  const QString trimmed = text.trimmed();
  if (!isDoubleLiteral(trimmed)) throw DeserializeFormatError(QStringLiteral("Invalid double: %1").arg(text));
  if (trimmed.endsWith(QLatin1String("NaN"))) return std::numeric_limits<double>::quiet_NaN();
  if (trimmed.endsWith(QLatin1String("Infinity")))
    return trimmed.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::infinity()
                                                : std::numeric_limits<double>::infinity();
  return trimmed.toDouble();
}

std::any readNamed(const Json& value, const QString& name, bool growable) {
  if (name == QLatin1String("String")) return jsonTextForm(value);
  if (name == QLatin1String("int")) {
    if (const auto whole = foundation::jsonInteger(value)) return *whole;
    return parseInteger(jsonTextForm(value));
  }
  if (name == QLatin1String("bool")) {
    if (value.is_boolean()) return value.get<bool>();
    const QString text = jsonTextForm(value).toLower();
    return text == QLatin1String("true") || text == QLatin1String("1");
  }
  if (name == QLatin1String("double")) {
    if (value.is_number()) return value.get<double>();
    return parseDouble(jsonTextForm(value));
  }

  if (const ModelReader* reader = readerNamed(name)) {
    checkObject(value, name);
    return reader->read(value);
  }

  static const QRegularExpression listName(QStringLiteral("^List<(.*)>$"));
  static const QRegularExpression mapName(QStringLiteral("^Map<String,(.*)>$"));
  if (value.is_array()) {
    if (const auto match = listName.match(name); match.hasMatch()) {
      const QString element = match.captured(1);
      QList<std::any> out;
      out.reserve(qsizetype(value.size()));
      for (const Json& e : value) out.append(readNamed(e, element, growable));
      return out;
    }
  }
  // Decoded JSON never holds a set, so a "Set<…>" name has nothing to match and ends below.
  if (value.is_object()) {
    if (const auto match = mapName.match(name); match.hasMatch()) {
      const QString element = match.captured(1).trimmed();
      StringMap<std::any> out;
      for (const auto& [key, e] : value.get_ref<const Json::object_t&>())
        out.append(QString::fromStdString(key)) = readNamed(e, element, growable);
      return out;
    }
  }
  cannotDeserialize();
}

}  // namespace

std::any deserialize(const foundation::Json& value, const QString& typeName, bool growable) {
  return readNamed(value, typeName, growable);
}

std::any deserializeText(QByteArrayView text, const QString& typeName) {
  if (const ModelReader* reader = readerNamed(typeName); reader && reader->readText) {
    std::any value = reader->readText(text);
    if (value.has_value()) return value;
  }
  return readNamed(foundation::parseJson(text), typeName, true);
}

namespace detail {

const QString* registeredModelName(const std::type_info& type) {
  // The class name of each model type, by the address of its type_info: the typed read of a small model
  // costs little more than the model's own reader. Made once and never changed.
  static const auto names = [] {
    QHash<const std::type_info*, QString> byType;
    const auto& byName = readersByName();
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
      if (it.value()->type) byType.insert(it.value()->type, it.key());
    return byType;
  }();
  const auto it = names.constFind(&type);
  return it != names.constEnd() ? &*it : nullptr;
}

bool namesModel(const QString& typeName, const std::type_info& type) {
  if (const QString* name = registeredModelName(type)) return typeName == *name;
  // The same class may have a second type_info object in another module: compared by name.
  const ModelReader* reader = readerNamed(typeName);
  return reader && reader->type && *reader->type == type;
}

void throwResultTypeMismatch(const QString& typeName) {
  throw DeserializeTypeError(
      QStringLiteral("The value read as %1 is not of the requested type.").arg(typeName));
}

}  // namespace detail
}  // namespace halvoren::api
