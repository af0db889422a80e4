// Storing map tiles through the tile cache the client builds (mapTileCacheProvider: its file cache, index and
// decoder, the production limits) over a fake tile host that answers at once, into a cache folder whose index
// already holds 1,000 and 20,000 tiles (written in the index's older whole-file JSON form, which the cache
// takes over on first use; the seeded tiles fill the 64 MiB budget, so that the trim after a burst has tiles
// to drop). After an untimed first load (the index is read, its first trim done), 200 tiles are loaded eight
// at a time, as a pan asks for a row of tiles, each one fetched, stored and decoded; the event loop then runs
// on until the trim that follows the burst is over.
// - BM_MapTileStoreScaling: the cost per stored tile (wall time of the 200 loads / 200) at both sizes; target
//   (bench/references/bench_map_tiles.json): at 20,000 at most 1.3 times that at 1,000.
// - BM_MapTileStoreStall20000: the longest the event loop went without turning (the widest gap between the
//   ticks of a 1 ms timer) while storing into the cache of 20,000 and trimming it; target at most 16 ms.

#include "app/core/api/api_providers.h"
#include "app/core/config/config_providers.h"
#include "app/core/config/maps_config.h"
#include "app/core/storage/map_tiles/map_tile_cache.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"

#include "foundation/async/clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <vector>

namespace {

using namespace halvoren;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

constexpr int kStored = 200;
constexpr int kWave = 8;
constexpr int kTileVariants = 16;
// Longer than the trim's delay after a burst (2 s), so that the trim runs within it.
constexpr int kTrimWaitMs = 3000;

QString benchDirectoryTemplate() {
  const QString shm = u"/dev/shm"_s;
  return QFileInfo(shm).isWritable() ? shm + u"/bench_map_tiles-XXXXXX"_s
                                     : QDir::tempPath() + u"/bench_map_tiles-XXXXXX"_s;
}

// A few tiles a host might send: a background, a street grid and a colour that differs per variant.
const QList<QByteArray>& tilePngs() {
  static const QList<QByteArray> pngs = [] {
    QList<QByteArray> out;
    for (int v = 0; v < kTileVariants; ++v) {
      QImage image(256, 256, QImage::Format_RGB32);
      image.fill(QColor(0xF4, 0xF1, 0xEA));
      QPainter painter(&image);
      painter.setPen(QPen(QColor(40 + v * 12, 120, 200), 3));
      for (int at = v; at < 256; at += 37) {
        painter.drawLine(at, 0, 255 - at / 2, 255);
        painter.drawLine(0, at, 255, (at * 3) % 256);
      }
      painter.end();
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      image.save(&buffer, "PNG");
      out.append(bytes);
    }
    return out;
  }();
  return pngs;
}

// The index of `count` tiles of zoom 15 as the older whole-file index kept them: oldest first, touched over
// the last hours, their lengths together the cache's budget.
void seedIndex(const QString& base, const MapTileSource& source, int count) {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  const qint64 length = kDefaultMapTileCacheBytes / count;
  QJsonArray entries;
  for (int i = 0; i < count; ++i) {
    const QString url = source.tileUrl(15, i % 1024, i / 1024);
    const QString key = u"map-tile:"_s + url;
    const QString file =
        QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex()) +
        u".png"_s;
    entries.append(QJsonObject{{u"id"_s, i + 1},
                               {u"url"_s, url},
                               {u"key"_s, key},
                               {u"relativePath"_s, file},
                               {u"validTill"_s, now + 7LL * 24 * 3600 * 1000},
                               {u"length"_s, length},
                               {u"touched"_s, now - qint64(count - i) * 1000}});
  }
  QFile index(QDir(base).filePath(mapTileCacheName + u".index.json"_s));
  index.open(QIODevice::WriteOnly);
  index.write(QJsonDocument(QJsonObject{{u"entries"_s, entries}}).toJson(QJsonDocument::Compact));
}

bool spinUntil(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > 600'000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  }
  return true;
}

void spinFor(int ms) {
  QElapsedTimer spun;
  spun.start();
  spinUntil([&] { return spun.elapsed() >= ms; });
}

// The widest gap between two ticks of a 1 ms timer while it lives: how long the event loop went unturned.
class Heartbeat {
 public:
  Heartbeat() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const auto now = Steady::now();
      longest_ = std::max(longest_, now - last_);
      last_ = now;
    });
    last_ = Steady::now();
    timer_.start();
  }
  double longestMs() const { return std::chrono::duration<double, std::milli>(longest_).count(); }

 private:
  QTimer timer_;
  Steady::time_point last_;
  Steady::duration longest_{0};
};

// Loads tiles `first` .. `first + count - 1` of zoom 16 at once; false when one of them failed.
bool loadWave(MapTileCache& cache, int first, int count) {
  std::vector<foundation::SharedFuture<QImage>> loads;
  for (int i = first; i < first + count; ++i) loads.emplace_back(cache.load(16, i % 512, i / 512));
  const bool settled = spinUntil(
      [&] { return std::all_of(loads.begin(), loads.end(), [](const auto& l) { return l.isReady(); }); });
  return settled && std::none_of(loads.begin(), loads.end(), [](const auto& l) { return l.hasError(); });
}

struct Figures {
  bool ok = false;
  double nsPerStore = 0;
  double longestStallMs = 0;
};

std::map<int, Figures> figures;

const Figures& measure(int seeded) {
  auto found = figures.find(seeded);
  if (found != figures.end()) return found->second;
  Figures out;
  {
    QTemporaryDir dir(benchDirectoryTemplate());
    auto clock = std::make_shared<foundation::SystemClock>();
    auto transport = std::make_shared<foundation::FakeHttpTransport>(*clock);
    transport->setResponder([](const foundation::TransportRequest& request) {
      const QByteArray& png = tilePngs()[int(qHash(request.url.toString()) % kTileVariants)];
      return foundation::FakeReply::bytes(200, png).withHeader(u"Content-Type"_s, u"image/png"_s);
    });
    foundation::ProviderContainer container({
        appEnvironmentProvider.overrideWithValue(AppEnvironment(AppEnvironment::prod)),
        foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)),
        mediaCacheBaseDirectoryProvider.overrideWithValue(dir.path()),
        httpTransportProvider.overrideWithValue(
            std::static_pointer_cast<foundation::HttpTransport>(transport)),
    });
    seedIndex(dir.path(), container.read(mapTileSourceProvider), seeded);
    std::shared_ptr<MapTileCache> cache = container.read(mapTileCacheProvider);
    out.ok = loadWave(*cache, kStored + 1, 1);
    spinFor(kTrimWaitMs);

    {
      Heartbeat beat;
      const auto start = Steady::now();
      for (int first = 0; out.ok && first < kStored; first += kWave) out.ok = loadWave(*cache, first, kWave);
      out.nsPerStore = double(std::chrono::nanoseconds(Steady::now() - start).count()) / kStored;
      spinFor(kTrimWaitMs);
      out.longestStallMs = beat.longestMs();
    }
    cache.reset();
    container.dispose();
    spinFor(50);
  }
  return figures.emplace(seeded, out).first->second;
}

void BM_MapTileStoreScaling(benchmark::State& state) {
  for (auto _ : state) {
    const Figures& small = measure(1000);
    const Figures& large = measure(20000);
    if (!small.ok || !large.ok) {
      state.SkipWithError("a tile did not load");
      return;
    }
    state.counters["us_per_store_1000"] = small.nsPerStore / 1e3;
    state.counters["us_per_store_20000"] = large.nsPerStore / 1e3;
    state.counters["per_insert_ratio"] = large.nsPerStore / small.nsPerStore;
  }
}
BENCHMARK(BM_MapTileStoreScaling)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MapTileStoreStall20000(benchmark::State& state) {
  for (auto _ : state) {
    const Figures& large = measure(20000);
    if (!large.ok) {
      state.SkipWithError("a tile did not load");
      return;
    }
    state.counters["longest_stall_ms"] = large.longestStallMs;
    state.counters["longest_stall_ms_1000"] = measure(1000).longestStallMs;
  }
}
BENCHMARK(BM_MapTileStoreStall20000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
