// The chord sheet as a song's page shows it, offscreen at 420 px, with the bundled fonts:
// - a sheet of 300 lyric lines with chords (verses and choruses, English and Russian) and one of 30: the body
//   parsed, moved up two semitones, laid out and painted whole (in bands of one screen), the cost per line;
// - a key change on the 300-line sheet (moved one semitone more and laid out again) next to a plain
//   QTextLayout of the same lyric lines at the same width.
// Targets (bench/references/bench_songs_sheet.json): the 300-line sheet at most 1.3 times the 30-line one per
// line; the key change at most 2 times the plain text layout. BM_SongSheetRatios prints both ratios of one run.

#include "app/core/theme/theme_lookup.h"
#include "app/features/songs/domain/sheet/chordpro_parser.h"
#include "app/features/songs/domain/sheet/transposer.h"
#include "app/features/songs/domain/song_prefs.h"
#include "app/features/songs/presentation/sheet_view/song_sheet_body.h"
#include "app/features/songs/presentation/sheet_view/song_text_styles.h"
#include "bench/widget_bench_support.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using halvoren::bench::median;

using namespace halvoren;
using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 420;
constexpr int kBand = 800;

const QStringList kLines = {
    u"A[G]mazing grace! How [G7]sweet the [C]sound"_s,
    u"That [G]saved a wretch like [D]me!"_s,
    u"[Em]Господь — Пастырь [C]мой; я ни в [D]чем не буду нуж[G]даться"_s,
    u"[Am]Твой жезл и Твой [D]посох — [C]они успокаи[B7]вают ме[Em]ня"_s,
    u"[D]Holy, holy, [Bm]holy! [G]Lord God Al[D]mighty!"_s,
    u"[F]What a friend we [Bb]have in [F]Jesus, all our sins and [C]griefs to [C7]bear!"_s,
    u"[A]Уже пре[D]красное све[A]тило [F#m]простерло [Bm]блеск свой [E]по земли"_s,
    u"[C]Христос вос[G]кресе из [C]мертвых, [F]смертию [C]смерть по[G]прав"_s,
};

QString sheetOf(int lines) {
  QString body = u"{title: Bench}\n{key: G}\n"_s;
  for (int i = 0; i < lines; ++i) {
    if (i % 6 == 0) body += (i / 6) % 2 == 0 ? u"{start_of_verse}\n"_s : u"{start_of_chorus}\n"_s;
    body += kLines.at(i % kLines.size()) + u'\n';
    if (i % 6 == 5 || i == lines - 1)
      body += (i / 6) % 2 == 0 ? u"{end_of_verse}\n"_s : u"{end_of_chorus}\n"_s;
  }
  return body;
}

struct Figures {
  double perLineNs = 0;     // parse + transpose + layout + paint, per line
  double keyChangeNs = 0;   // transpose + layout
  double textLayoutNs = 0;  // QTextLayout of the lyric lines
};

void paintWhole(SongSheetBody& body, QImage& band) {
  QWidget* canvas = body.findChild<QWidget*>(u"song-sheet-lines"_s);
  const int height = canvas->heightForWidth(kWidth);
  canvas->resize(kWidth, height);
  for (int top = 0; top < height; top += kBand) {
    band.fill(Qt::white);
    canvas->render(&band, QPoint(), QRegion(0, top, kWidth, kBand));
  }
}

const Figures& measure(int lines) {
  static std::map<int, Figures> figures;
  if (auto it = figures.find(lines); it != figures.end()) return it->second;
  Figures out;
  const QString text = sheetOf(lines);
  QWidget window;
  window.resize(kWidth, 800);
  auto* body = new SongSheetBody(&window);
  body->setPrefs(SongPrefs::defaults());
  body->resize(kWidth, 800);
  window.show();
  QImage band(kWidth, kBand, QImage::Format_ARGB32_Premultiplied);

  std::vector<double> runs;
  for (int round = 0; round < 15; ++round) {
    const auto start = Clock::now();
    body->setSheet(parseChordPro(text));
    body->setSemitones(round % 2 == 0 ? 2 : 3);
    paintWhole(*body, band);
    runs.push_back(double(std::chrono::nanoseconds(Clock::now() - start).count()) / lines);
  }
  out.perLineNs = median(runs);

  std::vector<double> changes;
  for (int round = 0; round < 15; ++round) {
    const auto start = Clock::now();
    body->setSemitones(4 + round % 2);
    body->sheetLayout();
    changes.push_back(double(std::chrono::nanoseconds(Clock::now() - start).count()));
  }
  out.keyChangeNs = median(changes);

  QStringList lyrics;
  for (const SongSection& s : body->sheet().sections)
    for (const SongLine& l : s.lines) lyrics << l.text();
  const QFont font = songFont(songLyricTextStyle(SongPrefs::defaults(), false), 1.0);
  std::vector<double> plain;
  for (int round = 0; round < 15; ++round) {
    const auto start = Clock::now();
    double height = 0;
    for (const QString& line : lyrics) {
      QTextLayout layout(line, font);
      layout.beginLayout();
      for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(kWidth - 32);
        height += row.height();
      }
      layout.endLayout();
    }
    benchmark::DoNotOptimize(height);
    plain.push_back(double(std::chrono::nanoseconds(Clock::now() - start).count()));
  }
  out.textLayoutNs = median(plain);
  return figures.emplace(lines, out).first->second;
}

void BM_SongSheetPerLine(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(measure(int(state.range(0))).perLineNs / 1e9);
}
BENCHMARK(BM_SongSheetPerLine)
    ->Arg(30)
    ->Arg(300)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_SongSheetKeyChange(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(measure(300).keyChangeNs / 1e9);
}
BENCHMARK(BM_SongSheetKeyChange)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SongSheetPlainTextLayout(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(measure(300).textLayoutNs / 1e9);
}
BENCHMARK(BM_SongSheetPlainTextLayout)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SongSheetRatios(benchmark::State& state) {
  const Figures& small = measure(30);
  const Figures& large = measure(300);
  const double perLine = large.perLineNs / small.perLineNs;
  const double keyChange = large.keyChangeNs / large.textLayoutNs;
  for (auto _ : state) state.SetIterationTime(1e-9);
  state.counters["per_line_300_vs_30"] = perLine;
  state.counters["key_change_vs_text_layout"] = keyChange;
  std::printf("per line, 300 vs 30 lines: %.2fx (target <= 1.3)\n", perLine);
  std::printf("key change vs plain QTextLayout: %.2fx (target <= 2)\n", keyChange);
}
BENCHMARK(BM_SongSheetRatios)->Iterations(1)->UseManualTime();

}  // namespace
