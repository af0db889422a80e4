#include "app/core/auth/jwt_user_id.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringList>
#include "foundation/json/json.h"

namespace halvoren {

std::optional<qint64> decodeUserIdFromJwt(const std::optional<QString>& token) {
  return integerClaimFromJwt(token, "sub");
}

std::optional<qint64> integerClaimFromJwt(const std::optional<QString>& token, const char* name) {
  if (!token) return std::nullopt;
  const QStringList segments = token->split(u'.');
  if (segments.size() != 3) return std::nullopt;
  QByteArray payload = segments[1].toLatin1();
  if (payload.size() % 4 == 1) return std::nullopt;  // no padding can make this length valid base64
  while (payload.size() % 4 != 0) payload.append('=');
  const auto decoded = QByteArray::fromBase64Encoding(
      payload, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
  // Latin-1 conversion turns non-Latin characters into '?', which base64url rejects.
  if (!decoded) return std::nullopt;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(*decoded);
  if (utf8.hasError()) return std::nullopt;
  try {
    const foundation::Json json = foundation::parseJson(text.toUtf8());
    if (!json.is_object()) return std::nullopt;
    const auto sub = json.find(name);
    if (sub == json.end()) return std::nullopt;
    if (sub->is_number_integer()) {
      if (sub->is_number_unsigned() && sub->get<quint64>() > quint64(std::numeric_limits<qint64>::max())) {
        return std::nullopt;
      }
      return sub->get<qint64>();
    }
    if (sub->is_string()) {
      bool ok = false;
      const qint64 id = foundation::jsonString(*sub).toLongLong(&ok, 10);
      return ok ? std::optional<qint64>(id) : std::nullopt;
    }
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace halvoren
