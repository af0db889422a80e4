// The stored file list (StorageFileRows in the kit's VirtualListView, with the texts and the size writer the
// storage screen gives it, in English) on a 1280 × 800 window, offscreen, with 50 and with 1,000 files of
// every kind, sizes from bytes to gigabytes and dates over two years: scrolled a page at a time from the top,
// each step laid out and painted (at most 50 steps, and the 50 files are scrolled through again from the top
// until 50 steps are timed): the median step. Target (bench/references/bench_storage_files.json): the step
// at 1,000 at most 1.3x that at 50, in one run. The bundled fonts are registered first, as the app does at
// start.

#include "app/core/motion/widget_clock.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/storage/domain/storage_format.h"
#include "app/features/storage/presentation/storage_file_rows.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"
#include "app/l10n/storage_files_strings.h"
#include "bench/widget_bench_support.h"

#include "foundation/async/fake_clock.h"

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

namespace {

using halvoren::bench::median;
using halvoren::bench::showAndExpose;

using namespace halvoren;
using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

constexpr QSize kWindow{1280, 800};
constexpr int kSteps = 50;

QList<api::UserStorageFileResponse> files(int count) {
  static const QStringList kinds{u"IMAGE"_s, u"VIDEO"_s, u"VOICE"_s, u"FILE"_s, u"OTHER"_s};
  QList<api::UserStorageFileResponse> out;
  out.reserve(count);
  for (int i = 0; i < count; ++i) {
    api::UserStorageFileResponse f;
    f.mediaUploadId = 5000 + i;
    f.kind = u"CHAT_ATTACHMENT"_s;
    f.kindGroup = kinds[i % kinds.size()];
    f.contentType = u"application/octet-stream"_s;
    f.sizeBytes = (qint64(i) * 7919 % 40000) * (qint64(1) << (i % 4 * 10));
    f.createdAt =
        foundation::DateTime::utc(2026, 5, 4, 12).addMicroseconds(-qint64(i) * 17 * 3600 * 1'000'000);
    f.fileName = u"file-"_s + QString::number(i) + u".bin"_s;
    out.append(f);
  }
  return out;
}

std::map<int, double> figures;

double measure(int count) {
  auto found = figures.find(count);
  if (found != figures.end()) return found->second;
  double step = 0;
  {
    foundation::FakeClock clock;
    QWidget window;
    setWidgetClock(&window, &clock);
    window.setLocale(QLocale(u"en"_s));
    window.resize(kWindow);
    const AppLocalizations& texts = lookupAppLocalizations(u"en"_s);
    const StorageFilesStrings s(texts);
    StorageFileRows rows;
    rows.setTexts(
        StorageFileRowTexts{.kinds = {.photos = s.storageFilesKindPhotos(),
                                      .video = s.storageFilesKindVideo(),
                                      .voice = s.storageFilesKindVoice(),
                                      .files = s.storageFilesKindFiles(),
                                      .all = s.storageFilesKindAll()},
                            .loadMoreFailed = s.storageFilesLoadMoreFailed(),
                            .retry = s.storageFilesRetry(),
                            .localeName = texts.localeName(),
                            .size = [&texts](qint64 bytes) { return formatStorageSize(bytes, texts); }});
    rows.setFiles(files(count), StorageFilesFooter::none);
    auto* list = new VirtualListView(&window);
    list->setPadding(QMarginsF(16, 4, 16, 24));
    list->setModel(&rows);
    list->setGeometry(window.rect());
    showAndExpose(window);
    list->layoutNow();
    list->viewport()->repaint();

    std::vector<double> steps;
    const double page = list->viewport()->height();
    while (int(steps.size()) < kSteps) {
      const double next = list->scrollOffset() < list->maxScrollOffset() ? list->scrollOffset() + page : 0;
      const auto start = Clock::now();
      list->jumpToOffset(next);
      list->layoutNow();
      list->viewport()->repaint();
      steps.push_back(double(std::chrono::nanoseconds(Clock::now() - start).count()));
    }
    step = median(steps);
    delete list;
  }
  return figures.emplace(count, step).first->second;
}

void BM_StorageFilesScrollStep(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(measure(int(state.range(0))) / 1e9);
}
BENCHMARK(BM_StorageFilesScrollStep)
    ->Arg(50)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
