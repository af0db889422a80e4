#include "app/core/storage/media_cache/prefetch/media_prefetch_coordinator.h"

#include "app/core/storage/media_cache/media_cache_test_support.h"
#include "app/core/storage/media_cache/prefetch/media_prefetch_policy.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeClock;
using foundation::testing::runAsync;

constexpr qint64 MiB = 1024 * 1024;

MediaPrefetchRequest image(const QString& key, int prio = 0, const QString& scope = u"chat:1"_s) {
  return MediaPrefetchRequest{.key = key,
                              .url = u"https://cdn/"_s + key,
                              .kind = MediaPrefetchKindGroup::image,
                              .prio = prio,
                              .scope = scope};
}

class MediaPrefetchCoordinatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_->holdReplies = true;
    coordinator_ = std::make_shared<MediaPrefetchCoordinator>(
        MediaPrefetchReaders{.isForeground = [this] { return foreground_; },
                             .networkKind = [this] { return network_; },
                             .policy = [this] { return policy_; },
                             .cacheManager = [this] { return cache_; },
                             .startTrim = [this] { ++trims_; }},
        clock_);
  }
  void TearDown() override {
    coordinator_->dispose();
    while (!files_->gates.empty()) files_->releaseNext(500);
    clock_->flushMicrotasks();
  }
  void settle() { clock_->flushMicrotasks(); }
  QStringList fetchedUrls() const {
    QStringList urls;
    for (const auto& call : files_->calls) urls << call.url.mid(QStringLiteral("https://cdn/").size());
    return urls;
  }

  QTemporaryDir dir_;
  std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
  std::shared_ptr<testing::FakeFileService> files_ = std::make_shared<testing::FakeFileService>();
  std::shared_ptr<CacheManager> cache_ =
      testing::makeTestCacheManager(dir_.path(), files_, clock_, u"media"_s, 1000);
  bool foreground_ = true;
  NetworkKind network_ = NetworkKind::wifi;
  MediaAutoloadPolicy policy_;
  int trims_ = 0;
  std::shared_ptr<MediaPrefetchCoordinator> coordinator_;
};

TEST_F(MediaPrefetchCoordinatorTest, AtMostThreeRunAndTheHighestPriorityGoesFirst) {
  coordinator_->enqueueAll(
      {image(u"a"_s, 1), image(u"b"_s, 5), image(u"c"_s, 5), image(u"d"_s, 3), image(u"e"_s, 0)});
  settle();
  EXPECT_EQ(fetchedUrls(), (QStringList{u"b"_s, u"c"_s, u"d"_s}));
  EXPECT_EQ(coordinator_->inFlightCount(), 3);
  files_->releaseNext();
  settle();
  EXPECT_EQ(fetchedUrls().last(), u"a"_s);
  EXPECT_EQ(coordinator_->inFlightCount(), 3);
}

TEST_F(MediaPrefetchCoordinatorTest, TheHundredTwentyFirstStartWaitsForTheWindow) {
  files_->holdReplies = false;  // every download succeeds at once
  QList<MediaPrefetchRequest> requests;
  for (int i = 0; i < 121; ++i) requests << image(u"k%1"_s.arg(i));
  coordinator_->enqueueAll(requests);
  settle();
  EXPECT_EQ(files_->calls.size(), 120);
  EXPECT_TRUE(coordinator_->hasRetryTimer());

  clock_->advance(60s - 1ms);
  EXPECT_EQ(files_->calls.size(), 120);
  clock_->advance(1ms);
  settle();
  EXPECT_EQ(files_->calls.size(), 121) << "the drain resumes by itself once the oldest start is 60 s old";
  EXPECT_EQ(coordinator_->queuedCount(), 0);
}

TEST_F(MediaPrefetchCoordinatorTest, OneTrimPerTwentyFiveSuccessfulDownloads) {
  files_->holdReplies = false;
  QList<MediaPrefetchRequest> failing;
  for (int i = 0; i < 10; ++i) {
    failing << image(u"bad%1"_s.arg(i));
    files_->statusFor.insert(u"https://cdn/bad%1"_s.arg(i), 500);
  }
  coordinator_->enqueueAll(failing);
  QList<MediaPrefetchRequest> good;
  for (int i = 0; i < 24; ++i) good << image(u"ok%1"_s.arg(i));
  coordinator_->enqueueAll(good);
  settle();
  EXPECT_EQ(trims_, 0) << "failed downloads do not count";
  coordinator_->enqueueAll({image(u"ok24"_s)});
  settle();
  EXPECT_EQ(trims_, 1);
  QList<MediaPrefetchRequest> more;
  for (int i = 25; i < 50; ++i) more << image(u"ok%1"_s.arg(i));
  coordinator_->enqueueAll(more);
  settle();
  EXPECT_EQ(trims_, 2);
}

TEST_F(MediaPrefetchCoordinatorTest, TheAutoloadPolicyDecidesPerNetwork) {
  files_->holdReplies = false;
  auto video = [](const QString& key, std::optional<qint64> size) {
    return MediaPrefetchRequest{
        .key = key, .url = u"https://cdn/"_s + key, .kind = MediaPrefetchKindGroup::video, .sizeBytes = size};
  };
  const QList<MediaPrefetchRequest> mix = {
      video(u"video-12MiB"_s, 12 * MiB),
      video(u"video-unknown"_s, std::nullopt),
      video(u"video-5MiB"_s, 5 * MiB),
      MediaPrefetchRequest{
          .key = u"file"_s, .url = u"https://cdn/file"_s, .kind = MediaPrefetchKindGroup::file},
      MediaPrefetchRequest{
          .key = u"voice"_s, .url = u"https://cdn/voice"_s, .kind = MediaPrefetchKindGroup::voice},
      image(u"photo"_s),
  };
  coordinator_->enqueueAll(mix);
  settle();
  EXPECT_EQ(fetchedUrls(), (QStringList{u"video-unknown"_s, u"video-5MiB"_s, u"voice"_s, u"photo"_s}))
      << "Wi-Fi defaults skip a 12 MiB video and every file";
  EXPECT_EQ(coordinator_->queuedCount(), 0) << "skipped requests leave the queue";

  struct Case {
    MediaPrefetchRequest request;
    NetworkKind network;
    bool allowed;
  };
  MediaAutoloadPolicy noGroups =
      MediaAutoloadPolicy{}.copyWith(std::nullopt, std::nullopt, std::nullopt, false);
  MediaPrefetchRequest groupPhoto = image(u"g"_s);
  groupPhoto.chatKind = PrefetchChatKind::group;
  const Case cases[] = {
      {image(u"p"_s), NetworkKind::mobile, true},
      {mix[4], NetworkKind::mobile, true},
      {mix[1], NetworkKind::mobile, false},
      {mix[2], NetworkKind::mobile, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isPrefetchAllowed(MediaAutoloadPolicy{}, c.request, c.network), c.allowed)
        << c.request.toString().toStdString();
  }
  EXPECT_FALSE(isPrefetchAllowed(noGroups, groupPhoto, NetworkKind::wifi));
  EXPECT_TRUE(isPrefetchAllowed(noGroups, image(u"no-chat-kind"_s), NetworkKind::wifi));
}

TEST_F(MediaPrefetchCoordinatorTest, KnownKeysAreDroppedWhateverTheirPriority) {
  coordinator_->enqueueAll({image(u"a"_s, 1), image(u"a"_s, 9), image(u"b"_s), image(u"c"_s), image(u"d"_s)});
  settle();
  EXPECT_EQ(coordinator_->queuedCount(), 1);
  coordinator_->enqueueAll({image(u"a"_s, 100), image(u"d"_s, 100)});  // one downloading, one queued
  settle();
  EXPECT_EQ(coordinator_->queuedCount(), 1);
  EXPECT_EQ(files_->calls.size(), 3);
}

TEST_F(MediaPrefetchCoordinatorTest, WhatTheCacheHoldsIsNotDownloadedAgain) {
  files_->holdReplies = false;
  runAsync([&]() { return cache_->putFile(u"https://cdn/held"_s, u"held"_s, "x"); });
  coordinator_->enqueueAll({image(u"held"_s), image(u"new"_s)});
  settle();
  EXPECT_EQ(fetchedUrls(), QStringList{u"new"_s});
}

TEST_F(MediaPrefetchCoordinatorTest, NothingRunsInTheBackgroundOrOfflineUntilKicked) {
  foreground_ = false;
  coordinator_->enqueueAll({image(u"a"_s)});
  settle();
  EXPECT_TRUE(files_->calls.isEmpty());
  foreground_ = true;
  network_ = NetworkKind::offline;
  coordinator_->kick();
  settle();
  EXPECT_TRUE(files_->calls.isEmpty());
  network_ = NetworkKind::mobile;
  coordinator_->kick();
  settle();
  EXPECT_EQ(fetchedUrls(), QStringList{u"a"_s});
}

TEST_F(MediaPrefetchCoordinatorTest, CancellingAScopeDropsOnlyItsWaitingRequests) {
  coordinator_->enqueueAll({image(u"a1"_s, 9, u"chat:7"_s), image(u"a2"_s, 9, u"chat:7"_s),
                            image(u"b1"_s, 8, u"chat:8"_s), image(u"a3"_s, 1, u"chat:7"_s),
                            image(u"l1"_s, 0, u"chat-list"_s)});
  settle();
  coordinator_->cancelScope(u"chat:7"_s);
  EXPECT_EQ(coordinator_->queuedCount(), 1);
  while (!files_->gates.empty()) {
    files_->releaseNext();
    settle();
  }
  EXPECT_EQ(fetchedUrls(), (QStringList{u"a1"_s, u"a2"_s, u"b1"_s, u"l1"_s}))
      << "running downloads completed";
}

TEST_F(MediaPrefetchCoordinatorTest, ResetForLogoutForgetsEverythingAndStaysUsable) {
  files_->holdReplies = false;
  QList<MediaPrefetchRequest> requests;
  for (int i = 0; i < 121; ++i) requests << image(u"k%1"_s.arg(i));
  coordinator_->enqueueAll(requests);
  settle();
  ASSERT_TRUE(coordinator_->hasRetryTimer());
  coordinator_->resetForLogout();
  EXPECT_EQ(coordinator_->queuedCount(), 0);
  EXPECT_FALSE(coordinator_->hasRetryTimer());
  coordinator_->enqueueAll({image(u"after"_s)});
  settle();
  EXPECT_EQ(fetchedUrls().last(), u"after"_s) << "the start window was emptied too";
}

TEST_F(MediaPrefetchCoordinatorTest, ADisposedCoordinatorIgnoresWork) {
  coordinator_->dispose();
  coordinator_->enqueueAll({image(u"a"_s)});
  coordinator_->kick();
  settle();
  EXPECT_TRUE(files_->calls.isEmpty());
  EXPECT_EQ(coordinator_->queuedCount(), 0);
}

TEST(MediaPrefetchRequestTest, TextForm) {
  EXPECT_EQ(image(u"media:42:preview"_s, 10, u"chat:7"_s).toString(),
            u"MediaPrefetchRequest(media:42:preview, kind=image, prio=10, scope=chat:7)"_s);
}

}  // namespace
}  // namespace halvoren
