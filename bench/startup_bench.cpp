// Start-up of the client: process start to its first painted frame, and the resident memory at that moment,
// next to an empty Qt Widgets window started the same way (offscreen platform, a home directory of its own,
// prepared by one unmeasured start) and that window drawing one line in the bundled Inter
// (BM_StartupTextWindow). The empty window never reads the system's font configuration nor a font file before
// its first frame; any window whose first frame shows text does, so the text window is the floor of such a
// start. Each side does the same work as its reference (bench/references/bench_startup.json): the runner's
// backdrop, a coloured frame drawn before the app library is opened, at most 1.3x the empty window; the first
// frame of the client's own first screen, drawn by the app library (a fresh profile's splash: the sign-in
// landing follows only after the splash's animation of 4.8 s) at most 1.3x the text window, with at most 35 MB more resident memory than the text window then (counter rss_over_text_mb).
//
// Each figure is the median of kStartsPerFigure measured starts.
//
// BM_StartupFacesWindow, printed without a target, is that window drawing short texts in every face and size
// of the client's signed-in first screen: the floor of that screen's text, next to the signed-in start on a
// warm profile (BM_StartupSignedInChats, in startup_signed_in_bench.cpp).

#include "bench/bench_median.h"
#include "bench/startup_probe.h"

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <vector>

namespace startup_bench {
namespace {

double emptyWindowMb = 0;
double textWindowMb = 0;

}  // namespace

double emptyWindowResidentMb() { return emptyWindowMb; }

QProcessEnvironment benchEnvironment(const QTemporaryDir& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("HOME"), home.path());
  env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("HALVOREN_LINK_CHANNEL"),
             QStringLiteral("halvoren-bench-") + home.path().section(u'/', -1));
  // Nothing listens there: a signed-out start sends nothing, and nothing could leave the machine.
  env.insert(QStringLiteral("HALVOREN_API_BASE_URL"), QString::fromLatin1(kBenchApiBaseUrl));
  return env;
}

Probe startOnce(const QString& program, const QTemporaryDir& home,
                const QList<std::pair<QString, QString>>& extra, ProbeVariable variable) {
  const QString probeFile = home.filePath(QStringLiteral("first-frame"));
  QFile::remove(probeFile);
  QProcessEnvironment env = benchEnvironment(home);
  for (const auto& [name, value] : extra) env.insert(name, value);
  const char* name = variable == ProbeVariable::firstRows     ? "HALVOREN_BENCH_FIRST_ROWS"
                     : variable == ProbeVariable::firstScreen ? "HALVOREN_BENCH_FIRST_SCREEN"
                                                              : "HALVOREN_BENCH_FIRST_FRAME";
  env.insert(QString::fromLatin1(name), probeFile);

  QProcess process;
  process.setProcessEnvironment(env);
  const auto started = std::chrono::steady_clock::now();
  process.start(program, {});
  if (!process.waitForFinished(120000)) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  QFile file(probeFile);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
  if (fields.size() < 2) return {};
  const qint64 frameNanos = fields[0].toLongLong();
  const qint64 startNanos =
      std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
  Probe probe{static_cast<double>(frameNanos - startNanos) / 1e9, fields[1].toDouble() / 1024.0, true, {}};
  for (qsizetype i = 2; i < fields.size(); ++i) {
    const qsizetype equals = fields[i].indexOf('=');
    if (equals <= 0) continue;
    probe.marks.append({QString::fromLatin1(fields[i].left(equals)),
                        static_cast<double>(fields[i].mid(equals + 1).toLongLong() - startNanos) / 1e9});
  }
  return probe;
}

namespace {

enum class Program { emptyWindow, textWindow, facesWindow, client };

void runStartUp(benchmark::State& state, const QString& program, Program which,
                ProbeVariable variable = ProbeVariable::firstFrame) {
  // An ordinary start, not the first after installation: one unmeasured start creates the local database and
  // the settings in a home directory that the measured starts then reuse.
  QTemporaryDir home;
  if (!startOnce(program, home, {}, variable).ok) {
    state.SkipWithError("no first frame");
    return;
  }
  double residentMb = 0;
  for (auto _ : state) {
    std::vector<double> seconds;
    for (int start = 0; start < kStartsPerFigure; ++start) {
      const Probe probe = startOnce(program, home, {}, variable);
      if (!probe.ok) {
        state.SkipWithError("no first frame");
        return;
      }
      seconds.push_back(probe.seconds);
      residentMb = std::max(residentMb, probe.residentMb);
    }
    state.SetIterationTime(halvoren::bench::median(seconds));
  }
  state.counters["rss_mb"] = residentMb;
  switch (which) {
    case Program::emptyWindow:
      emptyWindowMb = residentMb;
      return;
    case Program::textWindow:
      textWindowMb = residentMb;
      break;
    default:
      break;
  }
  state.counters["rss_over_empty_mb"] = residentMb - emptyWindowMb;
  if (which == Program::client && variable == ProbeVariable::firstScreen)
    state.counters["rss_over_text_mb"] = residentMb - textWindowMb;
}

void BM_StartupEmptyWindow(benchmark::State& state) {
  runStartUp(state, QStringLiteral(HALVOREN_EMPTY_WINDOW_PATH), Program::emptyWindow);
}
void BM_StartupTextWindow(benchmark::State& state) {
  runStartUp(state, QStringLiteral(HALVOREN_TEXT_WINDOW_PATH), Program::textWindow);
}
void BM_StartupFacesWindow(benchmark::State& state) {
  runStartUp(state, QStringLiteral(HALVOREN_FACES_WINDOW_PATH), Program::facesWindow);
}
// The runner's backdrop: the window's first frame, a coloured frame drawn before the app library is opened.
void BM_StartupHalvoren(benchmark::State& state) {
  runStartUp(state, QStringLiteral(HALVOREN_CLIENT_PATH), Program::client);
}
// The first frame of the client's own first screen (a fresh profile's splash), drawn by the app library once its
// root view shows: what the text window's one line stands for.
void BM_StartupHalvorenFirstScreen(benchmark::State& state) {
  runStartUp(state, QStringLiteral(HALVOREN_CLIENT_PATH), Program::client, ProbeVariable::firstScreen);
}

// The empty and the text window first: the others' memory is compared with them. One iteration of
// kStartsPerFigure starts each, its time their median (Google Benchmark would report the mean of iterations).
BENCHMARK(BM_StartupEmptyWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupTextWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupHalvoren)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupHalvorenFirstScreen)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupFacesWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupSignedInChats)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace startup_bench
