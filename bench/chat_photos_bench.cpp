// A chat of 50 photos scrolling into view, on the same 1280 × 800 window as the message list's sweep: 50
// photo messages (portrait 3024 × 4032 JPEGs as a phone takes them, of a few megabytes each) whose files are
// in the media cache on disk and none decoded yet, as after a chat's photos were downloaded by an earlier
// visit or by the prefetch. The pictures come the way the client's chat screen gets them: the bubbles ask
// MediaCacheBubbleImages, which loads through the container's image loader (the media cache manager with its
// database index, the decoded image cache, the two image workers).
//
// One round: the list opens on the newest photos, then scrolls a page at a time to the oldest, turning the
// event loop for a frame (16 ms) after each step, and keeps turning it until every photo is decoded. Every call
// on the UI thread is timed on its own (the open, each step, each pass of the event loop):
// - BM_ChatPhotosScrollIntoView: the longest of them in milliseconds of the UI thread's processor time (counter
//   longest_stall_ms, which the other processes of a loaded machine do not stretch), worst of the rounds; the
//   longest in wall time is the benchmark's time and its counter longest_wall_ms;
// - BM_ChatPhotosScrollMedianStep: the median step of that scroll, each step as the message list's sweep times
//   it (bench/list_scroll_sweep.h: the list scrolled a page, laid out and painted, all for the first time as
//   in that sweep), while the photos decode. The same list scrolled again over its decoded photos gives the
//   counter decoded_median_step_ms.
//
// Targets (bench/references/bench_chat_list_view.json): the longest stall at most 16 ms, one frame at 60 Hz;
// the median step at most that of the message list's sweep of 1,000 messages (BM_ChatListScrollMedianStep/1000),
// in the same run. The JPEGs are made once, with gradients and noise so that they are of a camera's size and
// decode as slowly, and written to a temporary folder.

#include "app/core/api/api_providers.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/media_cache/media_cache_keys.h"
#include "app/core/storage/media_cache/media_cache_providers.h"
#include "app/features/chat/domain/chat_media_proxy.h"
#include "app/features/chat/domain/chat_message_attachment.h"
#include "app/features/chat/presentation/bubble_message_row_builder.h"
#include "app/features/chat/presentation/media_cache_bubble_images.h"
#include "app/features/chat/presentation/message_list.h"
#include "app/l10n/locale_resolution.h"
#include "bench/list_scroll_sweep.h"
#include "bench/thread_cpu_time.h"
#include "bench/widget_bench_support.h"

#include "foundation/async/clock.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"

#include <QtCore/QBuffer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

using namespace halvoren;
using namespace Qt::StringLiterals;

constexpr QSize kWindow{1280, 800};
constexpr QSize kPhoto{3024, 4032};
constexpr int kPhotos = 50;
constexpr int kDistinctJpegs = 5;
constexpr qint64 kFirstUpload = 4000;
constexpr int kRounds = 3;

// A photo-like picture: smooth gradients under grain, so that the JPEG is as large as a phone's and its
// decoder works as hard.
QByteArray phoneJpeg(int seed) {
  QImage image(kPhoto, QImage::Format_RGB32);
  quint32 noise = 0x9E3779B9u * quint32(seed + 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int grain = int(noise >> 27) - 16;
      line[x] = qRgb(std::clamp(x * 255 / kPhoto.width() + seed * 37 % 64 + grain, 0, 255),
                     std::clamp(y * 255 / kPhoto.height() + grain, 0, 255),
                     std::clamp(((x / 64) ^ (y / 64)) * 7 % 256 + grain, 0, 255));
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG", 90);
  return bytes;
}

const ChatMediaProxy& proxy() {
  static const ChatMediaProxy media(u"https://api.example.org"_s);
  return media;
}

ChatAttachment photoOf(qint64 uploadId) {
  ChatAttachment photo;
  photo.mediaUploadId = uploadId;
  photo.kind = QString::fromUtf16(chat_media_kind::image);
  photo.width = kPhoto.width();
  photo.height = kPhoto.height();
  photo.sizeBytes = 4'000'000;
  return photo;
}

QList<ChatMessage> photoThread() {
  QList<ChatMessage> newestFirst;
  for (int i = kPhotos - 1; i >= 0; --i) {
    ChatMessage m;
    m.id = 10'000 + i;
    m.localId = u"srv-"_s + QString::number(m.id.value());
    m.senderId = i % 3 == 0 ? 1 : 2 + i % 4;
    m.isMine = m.senderId == 1;
    m.senderName = u"Member "_s + QString::number(m.senderId.value());
    m.sentAt = foundation::DateTime::local(2026, 5, 3, 10) + std::chrono::minutes(i * 3);
    m.content = ImageContent{i % 4 == 1 ? u"After the service, by the porch"_s : QString()};
    m.attachments = {photoOf(kFirstUpload + i)};
    newestFirst.append(m);
  }
  return newestFirst;
}

std::shared_ptr<const ChatListLabels> labels() {
  static const auto english =
      std::make_shared<const ChatListLabels>(ChatListLabels::of(lookupAppLocalizations(u"en"_s), u"en"_s));
  return english;
}

// The media cache as the client builds it, in a folder of its own, holding the 50 photos' files; the
// network is never asked (a request fails, and the photo with it).
struct PhotoCache {
  QTemporaryDir jpegs;
  QTemporaryDir base;
  std::shared_ptr<foundation::Clock> clock = std::make_shared<foundation::SystemClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(*clock);
  std::shared_ptr<AppDatabase> db;
  std::unique_ptr<foundation::ProviderContainer> container;
  std::shared_ptr<ImageLoader> loader;
  std::shared_ptr<CacheManager> manager;
  bool ready = false;

  PhotoCache() {
    transport->setResponder(
        [](const foundation::TransportRequest&) { return foundation::FakeReply::bytes(404, {}); });
    db = AppDatabase::atFile({.supportDirectory = [path = base.path()] { return path; }});
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        appDatabaseProvider.overrideWithValue(db), foundation::clockProvider.overrideWithValue(clock),
        mediaCacheBaseDirectoryProvider.overrideWithValue(base.filePath(u"media"_s)),
        httpTransportProvider.overrideWithValue(
            std::static_pointer_cast<foundation::HttpTransport>(transport))});
    loader = container->read(imageLoaderProvider);
    manager = container->read(mediaCacheManagerProvider);
    QList<QByteArray> files;
    for (int i = 0; i < kDistinctJpegs; ++i) {
      const QByteArray bytes = phoneJpeg(i);
      QFile file(jpegs.filePath(u"photo-%1.jpg"_s.arg(i)));
      if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return;
      files.append(bytes);
    }
    for (int i = 0; i < kPhotos; ++i) {
      const ChatAttachment photo = photoOf(kFirstUpload + i);
      QString url = proxy().imagePreview(photo).value_or(QString());
      QString key = mediaCacheKey(kFirstUpload + i, MediaCacheVariant::preview);
      QFile file(jpegs.filePath(u"photo-%1.jpg"_s.arg(i % kDistinctJpegs)));
      if (!file.open(QIODevice::ReadOnly)) return;
      QCoro::waitFor(manager->putFile(std::move(url), std::move(key), file.readAll()));
    }
    ready = true;
  }

  ~PhotoCache() {
    loader.reset();
    manager.reset();
    container.reset();
    QCoreApplication::processEvents();
  }

  int decoded() const { return loader->imageCache()->count(); }
};

// Made on first use and gone with the application object (its database and workers need it).
std::unique_ptr<PhotoCache>& photoCacheSlot() {
  static std::unique_ptr<PhotoCache> slot;
  return slot;
}

void releasePhotoCache() { photoCacheSlot().reset(); }

PhotoCache& photoCache() {
  std::unique_ptr<PhotoCache>& slot = photoCacheSlot();
  if (!slot) {
    slot = std::make_unique<PhotoCache>();
    qAddPostRoutine(releasePhotoCache);
  }
  return *slot;
}

struct Stall {
  double cpuMs = 0;   // the UI thread's processor time in the longest call
  double wallMs = 0;  // the longest call's wall time, which a loaded machine stretches
  void take(const Stall& other) {
    cpuMs = std::max(cpuMs, other.cpuMs);
    wallMs = std::max(wallMs, other.wallMs);
  }
};

struct Round {
  Stall longest;
  std::vector<double> decodingStepsNs;
  std::vector<double> decodedStepsNs;
  bool complete = false;
};

// Runs `call` and keeps its times when they are the longest so far.
template <typename F>
void timed(Stall& longest, const F& call) {
  QElapsedTimer timer;
  timer.start();
  const double started = bench::threadCpuMs();
  call();
  longest.take({bench::threadCpuMs() - started, double(timer.nsecsElapsed()) / 1e6});
}

Round oneRound(PhotoCache& cache) {
  cache.loader->imageCache()->clear();
  Round round;
  const auto pump = [&round] { timed(round.longest, [] { QCoreApplication::processEvents(); }); };
  const auto frame = [&pump] {
    QElapsedTimer frame;
    frame.start();
    while (frame.elapsed() < 16) pump();
  };
  foundation::FakeClock animations;
  QWidget window;
  setWidgetClock(&window, &animations);
  window.resize(kWindow);
  auto images = std::make_shared<MediaCacheBubbleImages>(cache.loader, cache.manager);
  BubbleMessageRowBuilder::Media media{images, std::make_shared<const ChatMediaProxy>(proxy()), {}};
  MessageList* list = nullptr;
  timed(round.longest, [&] {
    list = new MessageList(std::make_shared<BubbleMessageRowBuilder>(media), &window);
    list->setLabels(labels(), true, false);
    list->setMessages(photoThread());
    list->setGeometry(window.rect());
    window.show();
  });
  while (!window.windowHandle() || !window.windowHandle()->isExposed()) pump();
  frame();
  const std::vector<double> steps = bench::scrollByPages(*list->view(), frame);
  QElapsedTimer limit;
  limit.start();
  while (cache.decoded() < kPhotos && limit.elapsed() < 60'000) pump();
  frame();
  round.complete = cache.decoded() == kPhotos;
  round.decodingStepsNs = steps;
  // The same sweep over the decoded photos, as the message list's sweep scrolls.
  list->view()->jumpToOffset(0);
  round.decodedStepsNs = bench::scrollByPages(*list->view());
  delete list;
  QCoreApplication::processEvents();
  return round;
}

struct Rounds {
  Stall longest;
  std::vector<double> decodingStepsNs;
  std::vector<double> decodedStepsNs;
  bool complete = true;
};

const Rounds& rounds() {
  static const Rounds all = [] {
    Rounds result;
    PhotoCache& cache = photoCache();
    if (!cache.ready) {
      result.complete = false;
      return result;
    }
    for (int i = 0; i < kRounds; ++i) {
      const Round round = oneRound(cache);
      result.longest.take(round.longest);
      result.complete = result.complete && round.complete;
      result.decodingStepsNs.insert(result.decodingStepsNs.end(), round.decodingStepsNs.begin(),
                                    round.decodingStepsNs.end());
      result.decodedStepsNs.insert(result.decodedStepsNs.end(), round.decodedStepsNs.begin(),
                                   round.decodedStepsNs.end());
    }
    return result;
  }();
  return all;
}

void BM_ChatPhotosScrollIntoView(benchmark::State& state) {
  for (auto _ : state) {
    const Rounds& all = rounds();
    if (!all.complete) {
      state.SkipWithError("not every photo was decoded");
      return;
    }
    state.SetIterationTime(all.longest.wallMs / 1e3);
    state.counters["longest_stall_ms"] = all.longest.cpuMs;
    state.counters["longest_wall_ms"] = all.longest.wallMs;
  }
}
BENCHMARK(BM_ChatPhotosScrollIntoView)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ChatPhotosScrollMedianStep(benchmark::State& state) {
  for (auto _ : state) {
    const Rounds& all = rounds();
    if (!all.complete) {
      state.SkipWithError("not every photo was decoded");
      return;
    }
    state.SetIterationTime(bench::median(all.decodingStepsNs) / 1e9);
    state.counters["steps"] = double(all.decodingStepsNs.size());
    state.counters["decoded_median_step_ms"] = bench::median(all.decodedStepsNs) / 1e6;
  }
}
BENCHMARK(BM_ChatPhotosScrollMedianStep)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
