#include "app/core/config/maps_config.h"

#include "app/core/config/config_providers.h"

#include "foundation/http/url_origin.h"

#include <QtCore/QtGlobal>

namespace halvoren {

namespace {

QUrl withoutTrailingSlash(QUrl url) {
  QString path = url.path();
  while (path.endsWith(QLatin1Char('/'))) path.chop(1);
  url.setPath(path);
  return url;
}

}  // namespace

const foundation::Provider<QUrl> yandexMapsOriginProvider = foundation::Provider<QUrl>::keepAlive(
    QStringLiteral("yandexMapsOriginProvider"),
    [](foundation::Ref&) { return QUrl(QStringLiteral("https://yandex.ru")); });

QString MapTileSource::tileUrl(int z, int x, int y) const {
  QString url = urlTemplate;
  url.replace(QLatin1String("{z}"), QString::number(z));
  url.replace(QLatin1String("{x}"), QString::number(x));
  url.replace(QLatin1String("{y}"), QString::number(y));
  return url;
}

QString mapUserAgent(const QString& applicationId) {
  return QString::fromLatin1(kMapComponentName) + QStringLiteral(" (") + applicationId + QLatin1Char(')');
}

QUrl resolveMapTileHost(bool production) {
  const QUrl builtIn(QString::fromLatin1(kDefaultMapTileHost));
  const QString local = qEnvironmentVariable("HALVOREN_MAP_TILE_HOST");
  if (local.isEmpty()) return builtIn;
  const QUrl url(local, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
  if (!url.isValid() || url.host().isEmpty() || !web || !foundation::isSecureOrLoopback(url)) return builtIn;
  if (production && !foundation::isLoopbackUrl(url)) return builtIn;
  // A query or fragment would end up in the middle of every tile's address.
  if (url.hasQuery() || url.hasFragment()) return builtIn;
  return withoutTrailingSlash(url);
}

const foundation::Provider<QUrl> mapTileHostProvider =
    foundation::Provider<QUrl>::keepAlive(QStringLiteral("mapTileHostProvider"), [](foundation::Ref& ref) {
      return resolveMapTileHost(ref.watch(appEnvironmentProvider).isProduction());
    });

const foundation::Provider<QString> mapApplicationIdProvider = foundation::Provider<QString>::keepAlive(
    QStringLiteral("mapApplicationIdProvider"),
    [](foundation::Ref&) { return QString::fromLatin1(kDefaultMapApplicationId); });

const foundation::Provider<MapTileSource> mapTileSourceProvider =
    foundation::Provider<MapTileSource>::keepAlive(
        QStringLiteral("mapTileSourceProvider"), [](foundation::Ref& ref) {
          const QUrl host = withoutTrailingSlash(ref.watch(mapTileHostProvider));
          return MapTileSource{host.toString() + QStringLiteral("/{z}/{x}/{y}.png"),
                               mapUserAgent(ref.watch(mapApplicationIdProvider))};
        });

const foundation::Provider<QUrl> mapLicenceUrlProvider = foundation::Provider<QUrl>::keepAlive(
    QStringLiteral("mapLicenceUrlProvider"),
    [](foundation::Ref&) { return QUrl(QString::fromLatin1(kDefaultMapLicenceUrl)); });

}  // namespace halvoren
