#include "foundation/http/url_encoding.h"

namespace halvoren::foundation {

QString encodePathSegment(const QString& text) {
  // "." and ".." are unreserved characters only: left as they are, they would name the folder or its parent.
  if (text == QLatin1String(".")) return QStringLiteral("%2E");
  if (text == QLatin1String("..")) return QStringLiteral("%2E%2E");
  return QString::fromLatin1(percentEncode(text));
}

QByteArray percentEncode(const QString& text) { return text.toUtf8().toPercentEncoding(); }

QByteArray formEncode(const QString& text) {
  QByteArray encoded = text.toUtf8().toPercentEncoding(QByteArrayLiteral(" "));
  encoded.replace(' ', '+');
  return encoded;
}

}  // namespace halvoren::foundation
