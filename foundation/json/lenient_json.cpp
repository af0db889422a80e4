#include "foundation/json/lenient_json.h"

#include "foundation/json/json_limits.h"

#include <QtCore/QStringDecoder>

namespace halvoren::foundation {

std::optional<qint64> lenientJsonInteger(const Json& value) {
  if (value.is_number()) return jsonTruncatedInteger(value);
  if (!value.is_string()) return std::nullopt;
  const QString text = jsonString(value).trimmed();
  // toLongLong alone would also take white space inside the sign and digits.
  qsizetype digitsFrom = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
  if (digitsFrom == text.size()) return std::nullopt;
  for (qsizetype i = digitsFrom; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
  }
  bool ok = false;
  const qint64 n = text.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return n;
}

std::optional<Json> parseJsonObjectStrictly(QByteArrayView bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  if (utf8.hasError()) return std::nullopt;
  Json object;
  try {
    object = parseJson(text.toUtf8());
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!object.is_object()) return std::nullopt;
  return object;
}

}  // namespace halvoren::foundation
