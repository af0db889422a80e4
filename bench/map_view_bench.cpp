// The map (MapView) on a 1280 × 800 window, offscreen, with every tile it draws already decoded in memory
// and 500 markers scattered over a city (pins and cluster bubbles as plain widgets), beside the same map with
// no markers, the floor of any step (the tiles laid out and drawn):
// - a pan step as a drag makes it (the camera moved by 40 px, markers placed, the view painted): the median;
// - a zoom step as the wheel makes it (a quarter level, markers clustered again, painted): the median.
// Argument: the markers, 500 or 0. The two maps take their steps in turn, so that the machine's load falls on
// both alike. Targets (bench/references/bench_map_view.json): each step with 500 markers at most a ratio of the
// same step of the bare map, in one run.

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
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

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

constexpr int kMarkerCounts[] = {0, 500};

// A map of `markers` markers on a window of its own, shown.
struct Scene {
  explicit Scene(int markers) {
    setWidgetClock(&window, &clock);
    window.resize(kWindow);
    map = new MapView(&window);
    map->setGeometry(window.rect());
    map->setTileLoader(std::make_shared<MemoryTiles>());
    map->setPinFactory([](qint64, QWidget* parent) { return new QWidget(parent); });
    map->setClusterFactory([](int, QWidget* parent) { return new QWidget(parent); });
    std::mt19937 random(7);
    std::normal_distribution<double> lat(55.75, 0.08), lng(37.62, 0.12);
    QList<MapMarker> list;
    for (int i = 0; i < markers; ++i) list.append({i, {lat(random), lng(random)}, {40, 40}});
    map->setMarkers(list);
    map->setCamera({{55.75, 37.62}, 11});
    showAndExpose(window);
    map->repaint();
  }

  double pan(int step) {
    const auto start = Clock::now();
    const QPointF next = map->screenPointOf(map->camera().center) + QPointF(step % 20 < 10 ? 40 : -40, 0);
    map->setCamera({map->geoPointAt(next), map->camera().zoom});
    map->repaint();
    return double(std::chrono::nanoseconds(Clock::now() - start).count());
  }

  double zoom(int step) {
    const auto start = Clock::now();
    map->setCamera({map->camera().center, 11 + (step % 16 < 8 ? step % 8 : 8 - step % 8) * 0.25});
    map->repaint();
    return double(std::chrono::nanoseconds(Clock::now() - start).count());
  }

  foundation::FakeClock clock;
  QWidget window;
  MapView* map = nullptr;
};

const Figures& measure(int markers) {
  static std::map<int, Figures> figures;
  if (auto found = figures.find(markers); found != figures.end()) return found->second;
  std::map<int, std::unique_ptr<Scene>> scenes;
  std::map<int, std::vector<double>> pans, zooms;
  for (int count : kMarkerCounts) scenes[count] = std::make_unique<Scene>(count);
  for (int i = 0; i < 60; ++i) {
    for (int count : kMarkerCounts) pans[count].push_back(scenes[count]->pan(i));
  }
  for (int i = 0; i < 40; ++i) {
    for (int count : kMarkerCounts) zooms[count].push_back(scenes[count]->zoom(i));
  }
  for (int count : kMarkerCounts) figures[count] = {median(pans[count]), median(zooms[count])};
  return figures.at(markers);
}

void BM_MapPanStep(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(measure(int(state.range(0))).panNs / 1e9);
}
BENCHMARK(BM_MapPanStep)->Arg(0)->Arg(500)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MapZoomStep(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(measure(int(state.range(0))).zoomNs / 1e9);
}
BENCHMARK(BM_MapZoomStep)->Arg(0)->Arg(500)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
