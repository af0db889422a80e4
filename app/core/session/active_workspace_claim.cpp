#include "app/core/session/active_workspace_claim.h"

#include "foundation/json/json.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringList>

#include <limits>

namespace halvoren {
namespace {

std::optional<foundation::Json> jwtPayload(const QString& token) {
  const QStringList parts = token.split(u'.');
  if (parts.size() != 3) return std::nullopt;
  QByteArray payload = parts[1].toLatin1();
  if (payload.size() % 4 == 1) return std::nullopt;  // no padding makes this length valid base64
  while (payload.size() % 4 != 0) payload.append('=');
  // Non-Latin characters became '?', which base64url rejects.
  const auto decoded =
      QByteArray::fromBase64Encoding(payload, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(*decoded);
  if (utf8.hasError()) return std::nullopt;
  try {
    return foundation::parseJson(text.toUtf8());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<qint64> parseWholeNumber(const QString& text) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok, 10);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<qint64> activeWorkspaceClaim(const QString& accessToken) {
  const auto payload = jwtPayload(accessToken);
  if (!payload || !payload->is_object()) return std::nullopt;
  const auto claim = payload->find("activeWorkspace");
  if (claim == payload->end()) return std::nullopt;
  if (claim->is_number_integer()) {
    if (claim->is_number_unsigned() && claim->get<quint64>() > quint64(std::numeric_limits<qint64>::max())) {
      return std::nullopt;
    }
    return claim->get<qint64>();
  }
  if (claim->is_string()) return parseWholeNumber(foundation::jsonString(*claim));
  return std::nullopt;
}

}  // namespace halvoren
