#include "app/features/chat/application/video_chrome_controller.h"
#include "app/features/chat/presentation/media_viewer/viewer_video_controller_host.h"

#include "foundation/async/fake_clock.h"
#include "foundation/ports/fake_video_player.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QUrl>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeClock;
using foundation::FakeVideoPlayerFactory;
using foundation::testing::driveUntil;

MediaItem hostVideo(qint64 messageId, std::optional<QString> videoCacheKey = std::nullopt) {
  return MediaItem{.kind = MediaItemKind::video,
                   .messageId = messageId,
                   .mediaIndex = 0,
                   .url = QStringLiteral("https://api.example/api/v1/media/chat/%1/original").arg(messageId),
                   .videoCacheKey = videoCacheKey,
                   .sizeBytes = 1000};
}

QCoro::Task<QMap<QString, QString>> hostHeaders(QString) {
  co_return QMap<QString, QString>{{QStringLiteral("Authorization"), QStringLiteral("Bearer t")}};
}

// A resolver that wants every video downloaded, and hands out "/cache/<key>" for the download.
std::shared_ptr<VideoSourceResolver> hostDownloadingResolver(int* downloads) {
  return std::make_shared<VideoSourceResolver>(
      [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
      [] { return std::optional<qint64>(1LL << 30); },
      [downloads](QString, QString key, VideoSourceResolver::Progress) -> QCoro::Task<QString> {
        ++*downloads;
        co_return QStringLiteral("/cache/") + key;
      });
}

TEST(ViewerVideoControllerHostTest, CallersShareOnePreparationAndThenThePlayer) {
  FakeClock clock;
  FakeVideoPlayerFactory factory;
  ViewerVideoControllerHost host({.playerFactory = factory.asFactory(), .authHeaders = hostHeaders});
  auto first = host.ensure(hostVideo(1));
  auto second = host.ensure(hostVideo(1));
  ASSERT_TRUE(driveUntil(clock, [&] { return factory.players().size() == 1; }));
  EXPECT_FALSE(first.isReady());
  factory.players()[0]->completeInitialize();
  ASSERT_TRUE(driveUntil(clock, [&] { return first.isReady() && second.isReady(); }));
  EXPECT_EQ(first.result(), second.result());
  EXPECT_EQ(host.ensure(hostVideo(1)).result(), first.result());
  EXPECT_EQ(host.controllerFor(hostVideo(1)), first.result());
  EXPECT_EQ(factory.players().size(), 1u);
  // Without a cache key the network URL is played, with the headers the host was given for it.
  EXPECT_FALSE(factory.players()[0]->source().isFile);
  EXPECT_EQ(factory.players()[0]->source().headers.value(QStringLiteral("Authorization")), u"Bearer t");
}

// The token only for the API host, as the viewer's headers function gives it.
QCoro::Task<QMap<QString, QString>> hostHeadersForApi(QString url) {
  if (QUrl(url).host() != u"api.example") co_return QMap<QString, QString>{};
  co_return QMap<QString, QString>{{QStringLiteral("Authorization"), QStringLiteral("Bearer t")}};
}

TEST(ViewerVideoControllerHostTest, TheResolverDecidesBetweenTheDownloadedFileAndTheNetwork) {
  FakeClock clock;
  FakeVideoPlayerFactory factory;
  factory.setAutoComplete(true);
  int downloads = 0;
  ViewerVideoControllerHost host({.playerFactory = factory.asFactory(),
                                  .authHeaders = hostHeadersForApi,
                                  .sourceResolver = hostDownloadingResolver(&downloads)});
  MediaItem open = hostVideo(1, QStringLiteral("media:1:video"));
  open.url = QStringLiteral("https://videos.example/1.mp4");  // needs no token: it can stream
  auto streamed = host.ensure(open, {.allowDownload = false});
  ASSERT_TRUE(driveUntil(clock, [&] { return streamed.isReady(); }));
  EXPECT_EQ(downloads, 0);
  EXPECT_FALSE(factory.players()[0]->source().isFile);

  auto downloaded = host.ensure(hostVideo(2, QStringLiteral("media:2:video")));
  ASSERT_TRUE(driveUntil(clock, [&] { return downloaded.isReady(); }));
  EXPECT_EQ(downloads, 1);
  EXPECT_EQ(factory.players()[1]->source().uri, u"/cache/media:2:video");
  EXPECT_TRUE(factory.players()[1]->source().isFile);
  EXPECT_TRUE(factory.players()[1]->source().headers.isEmpty());
}

// A video the resolver would stream (its size over the limit, or the limit off) whose URL needs the media
// token: the player sends no headers, so it is downloaded with them and played from the file, and a
// neighbour prepared ahead without download gets no player (and no download) until its page plays.
TEST(ViewerVideoControllerHostTest, AVideoThatNeedsTheTokenIsDownloadedAndPlayedFromItsFile) {
  FakeClock clock;
  FakeVideoPlayerFactory factory;
  factory.setAutoComplete(true);
  QStringList downloaded;
  auto resolver = std::make_shared<VideoSourceResolver>(
      [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
      [] { return std::optional<qint64>(); },  // the download limit is off: everything streams
      [&downloaded](QString url, QString key,
                    VideoSourceResolver::Progress progress) -> QCoro::Task<QString> {
        downloaded.append(url);
        progress(0.5);
        co_return QStringLiteral("/cache/") + key;
      });
  ViewerVideoControllerHost host(
      {.playerFactory = factory.asFactory(), .authHeaders = hostHeaders, .sourceResolver = resolver});
  const MediaItem video = hostVideo(3, QStringLiteral("media:3:video"));

  auto ahead = host.ensure(video, {.allowDownload = false});
  ASSERT_TRUE(driveUntil(clock, [&] { return ahead.isReady(); }));
  EXPECT_EQ(ahead.result(), nullptr);
  EXPECT_TRUE(factory.players().empty()) << "no player that would only show the poster";
  EXPECT_TRUE(downloaded.isEmpty()) << "a neighbour is not downloaded unasked";

  QList<std::optional<double>> progress;
  auto played =
      host.ensure(video, {.onDownloadProgress = [&](std::optional<double> p) { progress.append(p); }});
  ASSERT_TRUE(driveUntil(clock, [&] { return played.isReady(); }));
  ASSERT_NE(played.result(), nullptr);
  ASSERT_EQ(factory.players().size(), 1u);
  EXPECT_TRUE(factory.players()[0]->source().isFile);
  EXPECT_EQ(factory.players()[0]->source().uri, u"/cache/media:3:video");
  EXPECT_TRUE(factory.players()[0]->source().headers.isEmpty());
  EXPECT_EQ(downloaded, QStringList{video.url}) << "the token goes in the headers, never into the URL";
  EXPECT_EQ(progress, (QList<std::optional<double>>{0.5}));
}

TEST(ViewerVideoControllerHostTest,
     RetainReleasesThePlayersOutsideTheWindowAndLatePreparationsDisposeTheirOwn) {
  FakeClock clock;
  FakeVideoPlayerFactory factory;
  factory.setAutoComplete(true);
  ViewerVideoControllerHost host({.playerFactory = factory.asFactory()});
  for (qint64 id = 2; id <= 6; ++id) host.ensure(hostVideo(id));
  ASSERT_TRUE(driveUntil(clock, [&] { return host.controllerFor(hostVideo(6)) != nullptr; }));
  factory.setAutoComplete(false);
  auto late = host.ensure(hostVideo(7));
  ASSERT_TRUE(driveUntil(clock, [&] { return factory.players().size() == 6; }));

  host.retain({QStringLiteral("4:0"), QStringLiteral("5:0"), QStringLiteral("6:0")});
  EXPECT_TRUE(factory.players()[0]->isDisposed());  // page 2
  EXPECT_TRUE(factory.players()[1]->isDisposed());
  EXPECT_FALSE(factory.players()[2]->isDisposed());
  EXPECT_FALSE(factory.players()[4]->isDisposed());
  EXPECT_EQ(host.controllerFor(hostVideo(2)), nullptr);

  factory.players()[5]->completeInitialize();  // page 7, released while it was being prepared
  ASSERT_TRUE(driveUntil(clock, [&] { return late.isReady(); }));
  EXPECT_EQ(late.result(), nullptr);
  EXPECT_TRUE(factory.players()[5]->isDisposed());

  host.dispose();
  EXPECT_TRUE(factory.players()[4]->isDisposed());
  EXPECT_TRUE(host.hostedKeys().isEmpty());
}

TEST(ViewerVideoControllerHostTest, AFailedInitialisationGivesNoPlayerAndALaterEnsureTriesAgain) {
  FakeClock clock;
  FakeVideoPlayerFactory factory;
  ViewerVideoControllerHost host({.playerFactory = factory.asFactory()});
  auto failed = host.ensure(hostVideo(1));
  ASSERT_TRUE(driveUntil(clock, [&] { return factory.players().size() == 1; }));
  factory.players()[0]->failInitialize(QStringLiteral("codec"));
  ASSERT_TRUE(driveUntil(clock, [&] { return failed.isReady(); }));
  EXPECT_EQ(failed.result(), nullptr);
  EXPECT_TRUE(factory.players()[0]->isDisposed());
  auto again = host.ensure(hostVideo(1));
  ASSERT_TRUE(driveUntil(clock, [&] { return factory.players().size() == 2; }));
  // The second attempt is let finish, so that no preparation is left waiting when the test ends.
  factory.players()[1]->completeInitialize();
  ASSERT_TRUE(driveUntil(clock, [&] { return again.isReady(); }));
  EXPECT_NE(again.result(), nullptr);
}

TEST(ViewerVideoControllerHostTest, WithoutAPlayerFactoryNoPlayerIsEverMade) {
  FakeClock clock;
  ViewerVideoControllerHost host({});
  auto none = host.ensure(hostVideo(1));
  ASSERT_TRUE(driveUntil(clock, [&] { return none.isReady(); }));
  EXPECT_EQ(none.result(), nullptr);
  EXPECT_FALSE(host.canPlay());
}

TEST(VideoChromeControllerTest, HidesThreeSecondsAfterPlaybackStartsAndShowsAtOnceWhenPaused) {
  FakeClock clock;
  QList<bool> changes;
  VideoChromeController chrome(clock, [&](bool visible) { changes.append(visible); });
  chrome.setPlaying(true);
  clock.advance(std::chrono::milliseconds(2999));
  EXPECT_TRUE(chrome.isVisible());
  clock.advance(std::chrono::milliseconds(1));
  EXPECT_FALSE(chrome.isVisible());

  chrome.show();
  clock.advance(std::chrono::milliseconds(2000));
  chrome.show();  // a second tap starts the 3 s over
  clock.advance(std::chrono::milliseconds(2000));
  EXPECT_TRUE(chrome.isVisible());
  chrome.setPlaying(false);
  clock.advance(std::chrono::seconds(10));
  EXPECT_TRUE(chrome.isVisible());
  EXPECT_EQ(changes, (QList<bool>{false, true}));
  chrome.dispose();
}

}  // namespace
}  // namespace halvoren
