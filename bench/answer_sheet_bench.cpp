// The answer sheet of a question (420 px, offscreen) as a leader writes an answer with five photos of
// 4000 x 3000 pixels (12 megapixels, JPEG) attached: the five are added at once, ten characters are typed at
// once (while the thumbnails are still being decoded and the photos prepared for upload), the event loop runs
// until every thumbnail and upload is back, then ten more characters are typed. The thumbnails come from the
// real decoder and the uploads from the real compressor, both on a pool of two workers; the upload itself
// answers as soon as its bytes are ready.
//
// Every call into the UI thread is timed on its own (adding the picks, each key press, each pass of the event
// loop); the figure is the longest of them, in milliseconds, worst of the rounds. Target
// (bench/references/bench_answer_sheet.json): at most 16 ms, one frame at 60 Hz. Printed without a target:
// the longest stall while typing only, and what decoding one of the photos at full size costs on the calling
// thread (what every tile paid on every key before).
#include "app/core/storage/media_cache/image_loader.h"
#include "app/core/storage/media_cache/local_image_decoder.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/uploads/upload_image_compressor.h"
#include "app/features/chat/presentation/message_menus/answer_question_view.h"
#include "app/features/chat/presentation/message_menus/boxed_text_field.h"

#include "foundation/async/worker_pool.h"

#include "bench/widget_bench_support.h"

#include <QtCore/QBuffer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

using namespace Qt::StringLiterals;
using halvoren::AnswerPick;

constexpr int kPhotos = 5;

// A photo-like picture (gradients and detail, so that the JPEG is of a camera's size and decodes as slowly).
QByteArray cameraJpeg(int seed) {
  QImage image(4000, 3000, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      line[x] =
          qRgb((x * 255 / 4000 + seed * 40) & 0xFF, (y * 255 / 3000) ^ (x & 0x1F), (x ^ y ^ seed) & 0xFF);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG", 90);
  return bytes;
}

struct Photos {
  QTemporaryDir dir;
  QList<AnswerPick> picks;
  Photos() {
    for (int i = 0; i < kPhotos; ++i) {
      const QByteArray bytes = cameraJpeg(i);
      const QString path = dir.filePath(u"photo-%1.jpg"_s.arg(i));
      QFile file(path);
      file.open(QIODevice::WriteOnly);
      file.write(bytes);
      picks.append(
          AnswerPick{bytes, u"image/jpeg"_s, halvoren::AnswerAttachmentKind::image, std::nullopt, path});
    }
  }
};

const Photos& photos() {
  static const Photos made;
  return made;
}

QCoro::Task<qint64> prepareAndAnswer(halvoren::UploadImageCompressor compressor, AnswerPick pick,
                                     int* uploaded) {
  auto preparing = compressor.bytes(pick.bytes.value_or(QByteArray()), 1600);
  const QByteArray prepared = co_await std::move(preparing);
  ++*uploaded;
  co_return qint64(prepared.size());
}

struct Stalls {
  qint64 longestNs = 0;
  qint64 typingNs = 0;
};

// One round: a fresh sheet, the five photos, twenty characters in two bursts.
Stalls oneRound() {
  auto workers = std::make_shared<halvoren::foundation::WorkerPool>(2);
  const halvoren::LocalImageDecoder decoder = halvoren::localImageDecoderOn(workers);
  const halvoren::UploadImageCompressor compressor = halvoren::uploadImageCompressorOn(workers);
  int thumbnails = 0;
  int uploaded = 0;
  halvoren::AnswerQuestionServices services;
  services.thumbnail = [decoder, &thumbnails](QObject* context, QString path, QSize box,
                                              std::function<void(QImage)> done) {
    decoder(context, std::move(path), box, [done, &thumbnails](QImage image) {
      ++thumbnails;
      done(std::move(image));
    });
  };
  services.upload = [compressor, &uploaded](AnswerPick pick, QString) {
    return prepareAndAnswer(compressor, std::move(pick), &uploaded);
  };
  QWidget window;
  window.resize(420, 720);
  auto* view = new halvoren::AnswerQuestionView(7, u"Is there parking near the church on Sundays?"_s,
                                                std::move(services), &window);
  view->resize(420, 700);
  halvoren::bench::showAndExpose(window);
  QWidget* editor = view->findChild<halvoren::BoxedTextField*>(u"answer-question-field"_s)->input()->editor();

  Stalls stalls;
  const auto timed = [&stalls](bool typing, const auto& call) {
    QElapsedTimer timer;
    timer.start();
    call();
    const qint64 ns = timer.nsecsElapsed();
    stalls.longestNs = std::max(stalls.longestNs, ns);
    if (typing) stalls.typingNs = std::max(stalls.typingNs, ns);
  };
  const auto pump = [&] { timed(false, [] { QCoreApplication::processEvents(); }); };
  const auto type = [&](const QString& text) {
    for (const QChar c : text) {
      timed(true, [&] { QTest::keyClick(editor, c.toLatin1()); });
      pump();
    }
  };

  timed(false, [&] { view->addPicks(photos().picks); });
  pump();
  type(u"Yes, behin"_s);
  QElapsedTimer limit;
  limit.start();
  while ((thumbnails < kPhotos || uploaded < kPhotos) && limit.elapsed() < 60000) pump();
  type(u"d the hall"_s);
  pump();
  if (thumbnails < kPhotos || uploaded < kPhotos) stalls.longestNs = std::numeric_limits<qint64>::max();
  delete view;
  QCoreApplication::processEvents();
  return stalls;
}

void BM_AnswerSheetTypingWithFivePhotos(benchmark::State& state) {
  photos();
  Stalls worst;
  for (auto _ : state) {
    const Stalls round = oneRound();
    worst.longestNs = std::max(worst.longestNs, round.longestNs);
    worst.typingNs = std::max(worst.typingNs, round.typingNs);
  }
  state.counters["longest_stall_ms"] = double(worst.longestNs) / 1e6;
  state.counters["typing_stall_ms"] = double(worst.typingNs) / 1e6;
}
BENCHMARK(BM_AnswerSheetTypingWithFivePhotos)->Unit(benchmark::kMillisecond)->Iterations(5);

// What a tile paid for its picture on every key before: one of the photos decoded at full size.
void BM_FullSizePhotoDecodeOnTheCallingThread(benchmark::State& state) {
  const QString path = photos().picks.first().path.value_or(QString());
  for (auto _ : state) {
    const QImage image = halvoren::ImageLoader::decodeFile(path, 0);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_FullSizePhotoDecodeOnTheCallingThread)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
