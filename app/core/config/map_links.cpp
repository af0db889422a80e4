#include "app/core/config/map_links.h"

#include <charconv>
#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QUrl mapsUrl(const QUrl& origin, const QString& key, const QString& value) {
  QUrl url = origin;
  url.setPath(u"/maps/"_s);
  // Encoded by hand: an address may hold "&", "=" or "+", which must not end or split the value.
  url.setQuery(key + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value, "~,")), QUrl::StrictMode);
  return url;
}

}  // namespace

QString mapCoordinateText(double value) {
  if (!std::isfinite(value)) return QString::number(value);
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  QString text = QString::fromLatin1(buffer, int(written.ptr - buffer));
  if (!text.contains(u'.')) text += u".0"_s;
  return text;
}

QUrl yandexRouteUrl(const QUrl& origin, double latitude, double longitude) {
  return mapsUrl(origin, u"rtext"_s,
                 u"~"_s + mapCoordinateText(latitude) + u","_s + mapCoordinateText(longitude));
}

QUrl yandexSearchUrl(const QUrl& origin, const QString& address) {
  return mapsUrl(origin, u"text"_s, address);
}

}  // namespace halvoren
