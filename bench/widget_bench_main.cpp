// The main of the benchmark binaries that draw widgets: a QApplication on the offscreen platform (unless one is
// chosen), the bundled fonts as the app registers them at start (without them the text falls back to whatever
// the system has, which the app never shows), the light theme, then Google Benchmark.
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"

#include "foundation/async/microtask_queue.h"

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!halvoren::loadAppFonts()) std::fprintf(stderr, "warning: some bundled fonts did not load\n");
  halvoren::foundation::MicrotaskQueue microtasks;
  halvoren::setApplicationTheme(halvoren::HalvorenTheme::light());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
