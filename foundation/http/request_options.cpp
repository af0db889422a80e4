#include "foundation/http/request_options.h"

namespace halvoren::foundation {

namespace {
const QString kContentType = QStringLiteral("content-type");

bool isAbsoluteUrl(const QString& path) {
  return path.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
         path.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
}
}  // namespace

std::optional<QString> RequestOptions::contentType() const { return headers.value(kContentType); }

void RequestOptions::setContentType(const std::optional<QString>& contentType) {
  if (contentType) {
    headers.set(kContentType, *contentType);
  } else {
    headers.remove(kContentType);
  }
}

QUrl RequestOptions::uri() const {
  QString url;
  if (isAbsoluteUrl(path)) {
    url = path;
  } else if (baseUrl.endsWith(QLatin1Char('/')) && path.startsWith(QLatin1Char('/'))) {
    url = baseUrl + path.mid(1);
  } else {
    url = baseUrl + path;
  }
  const QByteArray query = queryParameters.toQueryString();
  if (!query.isEmpty()) {
    url += url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    url += QString::fromLatin1(query);
  }
  // Tolerant parsing keeps every escape as it is ("%2F" stays inside its segment).
  return QUrl(url, QUrl::TolerantMode);
}

QString RequestOptions::describe() const {
  QString where;
  if (!route.isEmpty()) {
    where = route;
  } else if (isAbsoluteUrl(path)) {
    where = QUrl(path).toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
  } else {
    where = path.section(QLatin1Char('?'), 0, 0);
  }
  return method + QLatin1Char(' ') + where;
}

}  // namespace halvoren::foundation
