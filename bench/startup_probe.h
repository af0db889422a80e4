// The start-up benchmarks' probe: starts a program the way bench_startup measures it (offscreen platform, a
// home directory of its own, no backend) and reads the time and resident memory that the program wrote at
// the frame the probe variable asks for (HALVOREN_BENCH_FIRST_FRAME: its first painted frame;
// HALVOREN_BENCH_FIRST_ROWS: the client's first frame with chat rows; HALVOREN_BENCH_FIRST_SCREEN: the client's
// first frame of its own first screen, drawn by the app library), and with the two later frames the times at which the
// client was done with each step of its start.
//
//   QTemporaryDir home;
//   Probe p = startOnce(QStringLiteral(HALVOREN_CLIENT_PATH), home);
//   if (p.ok) state.SetIterationTime(p.seconds);
//
// Blocks the calling thread until the program has ended (at most two minutes). Main thread of the
// benchmark binary; the home directory must outlive the call.
#pragma once

#include <QtCore/QList>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <utility>

#include <benchmark/benchmark.h>

namespace startup_bench {

// The measured starts behind each figure, which is their median: one start that lost the processor moves a
// mean of five by a fifth of its delay, and the median not at all.
inline constexpr int kStartsPerFigure = 5;

// The REST endpoint every measured start is pointed at: a closed port of this machine.
inline constexpr const char* kBenchApiBaseUrl = "http://127.0.0.1:9";

struct Probe {
  double seconds = 0;
  double residentMb = 0;
  bool ok = false;
  // The client's marks of the steps of its start (app_main.cpp's StartUpMarks): step name, seconds from
  // just before the process started.
  QList<std::pair<QString, double>> marks;
};

enum class ProbeVariable { firstFrame, firstRows, firstScreen };

// From just before the process starts to the probed frame. `extra` is added to the environment.
Probe startOnce(const QString& program, const QTemporaryDir& home,
                const QList<std::pair<QString, QString>>& extra = {},
                ProbeVariable variable = ProbeVariable::firstFrame);
// The environment of every start under `home` (without the probe variable).
QProcessEnvironment benchEnvironment(const QTemporaryDir& home);
// The empty window's resident memory in this run; 0 before BM_StartupEmptyWindow has run.
double emptyWindowResidentMb();

void BM_StartupSignedInChats(benchmark::State& state);

}  // namespace startup_bench
