// MapTileRoutes: raster map tiles on the local test backend, so that the client's map draws something
// without the real tile host: "GET /tiles/{z}/{x}/{y}.png" answers a generated 256 x 256 PNG, a light grid
// with its z/x/y written in the middle. No sign-in, like a public tile server; every request is recorded with
// its User-Agent so that tests can check what the client sent.
//
//   MapTileRoutes tiles;
//   if (auto reply = tiles.publicRoute(request)) return *reply;
//   tiles.requests().back().userAgent;                   // "HalvorenMap (app.halvoren.client)"
//
// A column or row outside 0 .. 2^z - 1, or a zoom outside 0 .. 19, is 404. Test equipment; UI thread only.
#pragma once

#include "tests/support/backend_http_server.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren::testing {

class MapTileRoutes {
 public:
  struct TileRequest {
    int z = 0;
    int x = 0;
    int y = 0;
    QByteArray userAgent;
    bool hadAuthorization = false;
  };

  std::optional<BackendReply> publicRoute(const BackendRequest& request);
  const QList<TileRequest>& requests() const { return requests_; }

  // The PNG of one tile (also used by tests that want the bytes the route serves).
  static QByteArray tilePng(int z, int x, int y);

 private:
  QList<TileRequest> requests_;
  QHash<QString, QByteArray> made_;
};

}  // namespace halvoren::testing
