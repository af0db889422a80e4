// Hot paths of the foundation: reading and writing wire date-times (every model with a timestamp) and
// delivering stream events (realtime bursts, watched queries).
#include "foundation/async/microtask.h"
#include "foundation/reactive/stream.h"
#include "foundation/time/date_time.h"

#include <benchmark/benchmark.h>

namespace {

using halvoren::foundation::DateTime;

void BM_DateTimeParse(benchmark::State& state) {
  const QString text = QStringLiteral("2024-03-01T09:30:00.123456Z");
  for (auto _ : state) benchmark::DoNotOptimize(DateTime::parse(text));
}
BENCHMARK(BM_DateTimeParse);

void BM_DateTimeFormat(benchmark::State& state) {
  const auto value = DateTime::utc(2024, 3, 1, 9, 30, 0, 123, 456);
  for (auto _ : state) benchmark::DoNotOptimize(value.toIso8601String());
}
BENCHMARK(BM_DateTimeFormat);

void BM_StreamDeliver1000(benchmark::State& state) {
  halvoren::foundation::StreamController<int> controller;
  qint64 sum = 0;
  auto sub = controller.stream().map([](int v) { return v * 2; }).listen([&](int v) { sum += v; });
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) controller.add(i);
    halvoren::foundation::drainMicrotasks();
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_StreamDeliver1000);

}  // namespace
