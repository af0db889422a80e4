// The map (MapView) on a 1280 × 800 window, offscreen, with every tile it draws already decoded in memory
// and 500 markers scattered over a city (pins and cluster bubbles as plain widgets):
// - a pan step as a drag makes it (the camera moved by 40 px, markers placed, the view painted): the median;
// - a zoom step as the wheel makes it (a quarter level, markers clustered again, painted): the median.
// Either should stay well under a frame (16 ms) in a Release build.

#include "app/core/motion/widget_clock.h"
#include "app/core/ui/map/map_tile_loader.h"
#include "app/core/ui/map/map_view.h"
#include "bench/widget_bench_support.h"

#include "foundation/async/fake_clock.h"

#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>

namespace {

using halvoren::bench::median;
using halvoren::bench::showAndExpose;

using namespace halvoren;
using Clock = std::chrono::steady_clock;

constexpr QSize kWindow{1280, 800};

// Every tile at once from memory: the bench measures drawing, not fetching.
class MemoryTiles final : public MapTileLoader {
 public:
  MemoryTiles() : image_(kMapTileSize, kMapTileSize, QImage::Format_RGB32) {
    image_.fill(QColor(0xF4, 0xF1, 0xEA));
    QPainter painter(&image_);
    painter.setPen(QColor(0xD6, 0xD1, 0xC4));
    for (int at = 0; at < kMapTileSize; at += 64) {
      painter.drawLine(at, 0, at, kMapTileSize);
      painter.drawLine(0, at, kMapTileSize, at);
    }
  }
  std::optional<QImage> cached(const MapTileId&) const override { return image_; }
  QCoro::Task<QImage> load(MapTileId) override { co_return image_; }

 private:
  QImage image_;
};

struct Figures {
  double panNs = 0;
  double zoomNs = 0;
};

const Figures& measure() {
  static std::optional<Figures> figures;
  if (figures) return *figures;
  Figures out;
  foundation::FakeClock clock;
  QWidget window;
  setWidgetClock(&window, &clock);
  window.resize(kWindow);
  auto* map = new MapView(&window);
  map->setGeometry(window.rect());
  map->setTileLoader(std::make_shared<MemoryTiles>());
  map->setPinFactory([](qint64, QWidget* parent) { return new QWidget(parent); });
  map->setClusterFactory([](int, QWidget* parent) { return new QWidget(parent); });
  std::mt19937 random(7);
  std::normal_distribution<double> lat(55.75, 0.08), lng(37.62, 0.12);
  QList<MapMarker> markers;
  for (int i = 0; i < 500; ++i) markers.append({i, {lat(random), lng(random)}, {40, 40}});
  map->setMarkers(markers);
  map->setCamera({{55.75, 37.62}, 11});
  showAndExpose(window);
  map->repaint();

  std::vector<double> pans;
  for (int i = 0; i < 60; ++i) {
    const auto start = Clock::now();
    const QPointF next = map->screenPointOf(map->camera().center) + QPointF(i % 20 < 10 ? 40 : -40, 0);
    map->setCamera({map->geoPointAt(next), map->camera().zoom});
    map->repaint();
    pans.push_back(double(std::chrono::nanoseconds(Clock::now() - start).count()));
  }
  out.panNs = median(pans);

  std::vector<double> zooms;
  for (int i = 0; i < 40; ++i) {
    const auto start = Clock::now();
    map->setCamera({map->camera().center, 11 + (i % 16 < 8 ? i % 8 : 8 - i % 8) * 0.25});
    map->repaint();
    zooms.push_back(double(std::chrono::nanoseconds(Clock::now() - start).count()));
  }
  out.zoomNs = median(zooms);
  figures = out;
  return *figures;
}

void BM_MapPanStep(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(measure().panNs / 1e9);
}
BENCHMARK(BM_MapPanStep)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MapZoomStep(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(measure().zoomNs / 1e9);
}
BENCHMARK(BM_MapZoomStep)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
