// The main of the benchmark binaries: a QCoreApplication (for the event loop that delivers microtasks),
// then Google Benchmark.
#include "foundation/async/microtask_queue.h"

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  halvoren::foundation::MicrotaskQueue microtasks;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
