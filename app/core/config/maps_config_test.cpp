#include "app/core/config/maps_config.h"

#include <QtCore/QtGlobal>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

// Sets HALVOREN_MAP_TILE_HOST for one case and restores what was there.
class TileHostVariable {
 public:
  explicit TileHostVariable(const char* value)
      : saved_(qgetenv(kName)), had_(qEnvironmentVariableIsSet(kName)) {
    if (value) {
      qputenv(kName, value);
    } else {
      qunsetenv(kName);
    }
  }
  ~TileHostVariable() {
    if (had_) {
      qputenv(kName, saved_);
    } else {
      qunsetenv(kName);
    }
  }

 private:
  static constexpr char kName[] = "HALVOREN_MAP_TILE_HOST";
  QByteArray saved_;
  bool had_;
};

TEST(MapTileHost, ALocalRunMayPointTheMapAtTheLocalBackendAndNowhereElse) {
  struct Case {
    const char* name;
    const char* variable;
    bool production;
    const char* host;
  };
  const Case cases[] = {
      {"unset", nullptr, true, "https://tile.openstreetmap.org"},
      {"empty", "", true, "https://tile.openstreetmap.org"},
      {"the local backend's tiles", "http://127.0.0.1:4010/tiles", true, "http://127.0.0.1:4010/tiles"},
      {"a trailing slash is dropped", "http://localhost:4010/tiles/", true, "http://localhost:4010/tiles"},
      {"plain http elsewhere never", "http://tiles.example.org", false, "https://tile.openstreetmap.org"},
      {"another https host outside production", "https://tiles.example.org", false,
       "https://tiles.example.org"},
      {"another https host in production is refused", "https://tiles.example.org", true,
       "https://tile.openstreetmap.org"},
      {"not a web address", "ftp://127.0.0.1/tiles", false, "https://tile.openstreetmap.org"},
      {"no host", "tiles", false, "https://tile.openstreetmap.org"},
      {"a query would land inside every tile address", "http://127.0.0.1:4010/t?k=1", false,
       "https://tile.openstreetmap.org"},
  };
  for (const Case& c : cases) {
    TileHostVariable variable(c.variable);
    EXPECT_EQ(resolveMapTileHost(c.production), QUrl(QString::fromLatin1(c.host))) << c.name;
  }
}

TEST(MapTileSource, PutsTheTileIntoTheTemplateAndNamesTheClient) {
  const MapTileSource source{QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png"),
                             mapUserAgent(QStringLiteral("app.halvoren.client"))};
  EXPECT_EQ(source.tileUrl(10, 619, 320), QStringLiteral("https://tile.openstreetmap.org/10/619/320.png"));
  EXPECT_EQ(source.tileUrl(0, 0, 0), QStringLiteral("https://tile.openstreetmap.org/0/0/0.png"));
  EXPECT_EQ(source.userAgent, QStringLiteral("HalvorenMap (app.halvoren.client)"));
}

}  // namespace
}  // namespace halvoren
