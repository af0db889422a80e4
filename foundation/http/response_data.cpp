#include "foundation/http/response_data.h"

#include "foundation/json/fast_json.h"
#include "foundation/json/json_limits.h"

namespace halvoren::foundation {

ResponseData::ResponseData(Json value) {
  // A JSON null is the absent body callers test with isNull().
  if (!value.is_null()) value_ = std::move(value);
}

ResponseData ResponseData::decode(const QByteArray& body, const std::optional<QString>& contentType,
                                  ResponseType type) {
  switch (type) {
    case ResponseType::bytes:
      return ResponseData(body);
    case ResponseType::plain:
      return ResponseData(QString::fromUtf8(body));
    case ResponseType::json:
    case ResponseType::jsonText:
      break;
  }
  // An empty reply is "no body" whatever it claims to be: a 204 or an empty 200 must not read as "".
  if (body.isEmpty()) return ResponseData();
  if (isJsonContentType(contentType)) {
    if (body.size() > kMaxJsonReplyBytes)
      throw JsonParseError(QStringLiteral("JSON reply of %1 bytes is larger than the %2 bytes accepted")
                               .arg(body.size())
                               .arg(kMaxJsonReplyBytes));
    if (type == ResponseType::jsonText) {
      switch (checkFastJson(body)) {
        case FastJsonCheck::readable:
          return ResponseData(JsonText{body});
        case FastJsonCheck::null:
          return ResponseData();
        case FastJsonCheck::unreadable:
          break;  // parseJson reads it, or says why it cannot
      }
    }
    return ResponseData(parseJson(body));
  }
  return ResponseData(QString::fromUtf8(body));
}

bool isJsonContentType(const std::optional<QString>& contentType) {
  if (!contentType) return false;
  const QString mime = contentType->section(QLatin1Char(';'), 0, 0).trimmed().toLower();
  return mime == QLatin1String("application/json") ||
         (mime.endsWith(QLatin1String("+json")) && mime.contains(QLatin1Char('/')));
}

}  // namespace halvoren::foundation
