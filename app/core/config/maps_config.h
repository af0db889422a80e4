// Where the maps of the client point: links to the outside map service (Yandex Maps), and the raster tiles
// the in-app map draws (the tile host, the User-Agent its requests carry, the licence page the attribution
// opens). Each is a setting, so that a build or a test can send them elsewhere.
//
//   const QUrl origin = container.read(yandexMapsOriginProvider);   // "https://yandex.ru"
//   const MapTileSource tiles = container.read(mapTileSourceProvider);
//   QString url = tiles.tileUrl(10, 619, 320);   // "https://tile.openstreetmap.org/10/619/320.png"
//
// The tile host may be replaced for a local run by HALVOREN_MAP_TILE_HOST, under the rule of the backend
// endpoints (app_environment.h): an absolute http(s) URL, plain http only on this machine, and in production
// only a URL on this machine. UI thread only, like every provider.
#pragma once

#include "foundation/di/provider.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace halvoren {

extern const foundation::Provider<QUrl> yandexMapsOriginProvider;

// The tile servers' usage rules ask every client to name itself: "<map component> (<application id>)".
inline constexpr char kMapComponentName[] = "HalvorenMap";
inline constexpr char kDefaultMapTileHost[] = "https://tile.openstreetmap.org";
inline constexpr char kDefaultMapApplicationId[] = "app.halvoren.client";
inline constexpr char kDefaultMapLicenceUrl[] = "https://www.openstreetmap.org/copyright";

struct MapTileSource {
  // "<host>/{z}/{x}/{y}.png"
  QString urlTemplate;
  QString userAgent;

  // The template with the zoom, column and row put in.
  QString tileUrl(int z, int x, int y) const;
  bool operator==(const MapTileSource&) const = default;
};

// "HalvorenMap (<applicationId>)".
QString mapUserAgent(const QString& applicationId);
// The built-in host, or HALVOREN_MAP_TILE_HOST when the rule above lets it in; `production` as
// AppEnvironment::isProduction.
QUrl resolveMapTileHost(bool production);

// The tile host without a trailing slash.
extern const foundation::Provider<QUrl> mapTileHostProvider;
extern const foundation::Provider<QString> mapApplicationIdProvider;
extern const foundation::Provider<MapTileSource> mapTileSourceProvider;
// The page the map's attribution opens.
extern const foundation::Provider<QUrl> mapLicenceUrlProvider;

}  // namespace halvoren
