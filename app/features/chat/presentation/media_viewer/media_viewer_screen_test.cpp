#include "app/features/chat/presentation/media_viewer/media_viewer_screen.h"
#include "app/core/auth/media_auth_headers.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/media/zoomable_photo_view.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_photo_page.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_screens.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_top_bar.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_video_page.h"
#include "app/features/chat/presentation/media_viewer/viewer_glyph_button.h"

#include "foundation/async/fake_clock.h"
#include "foundation/files/private_files_testing.h"
#include "foundation/ports/app_directories.h"
#include "foundation/ports/downloaded_file_mark_testing.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/ports/fake_video_player.h"
#include "foundation/testing/painted_texts.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::testing::settleUi;

// The items the test feed gives; the test changes them and invalidates the provider.
struct ScreenTestSource {
  QList<MediaItem> items;
  bool hasMore = false;
  int loadMoreCalls = 0;
};

inline std::shared_ptr<ScreenTestSource> screenTestSource = std::make_shared<ScreenTestSource>();

inline const auto screenTestItemsProvider = foundation::Provider<QList<MediaItem>>::autoDispose(
    QStringLiteral("screenTestItemsProvider"), [](foundation::Ref&) { return screenTestSource->items; });

class ScreenTestFeed final : public MediaViewerFeed {
 public:
  explicit ScreenTestFeed(bool chatFeed) : chatFeed_(chatFeed) {}
  MediaViewerFeedSnapshot watch(foundation::Ref& ref) const override {
    return {.items = ref.watch(screenTestItemsProvider), .hasMore = screenTestSource->hasMore};
  }
  void loadMore(foundation::ProviderContainer&) const override { ++screenTestSource->loadMoreCalls; }
  bool offersDelete(const MediaItem& item) const override { return chatFeed_ && item.canDelete; }
  bool offersForward(const MediaItem& item) const override { return chatFeed_ && item.canForward; }

 private:
  bool chatFeed_;
};

class MediaViewerScreenTest : public ::testing::Test {
 protected:
  MediaViewerScreenTest() {
    screenTestSource = std::make_shared<ScreenTestSource>();
    photoPath_ = dir_.filePath(QStringLiteral("p.png"));
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(photoPath_);
    setApplicationTheme(HalvorenTheme::dark());
    setWidgetClock(&window_, &clock_);
    window_.resize(800, 600);
  }
  ~MediaViewerScreenTest() override {
    delete screen_;
    settleUi();
    clearApplicationTheme();
  }

  MediaItem photo(qint64 messageId, bool own = false) const {
    MediaItem item{.kind = MediaItemKind::image, .messageId = messageId, .mediaIndex = 0, .url = photoPath_};
    item.canDelete = own;
    item.canForward = true;
    return item;
  }

  void open(qint64 messageId, bool chatFeed = true, foundation::VideoPlayerFactory factory = {},
            ViewerVideoHostConfig video = {}) {
    MediaViewerServices services;
    services.onClose = [this] { ++closes_; };
    services.video = std::move(video);
    services.video.playerFactory = std::move(factory);
    screen_ = new MediaViewerScreen(
        container_,
        {.feed = std::make_shared<ScreenTestFeed>(chatFeed), .messageId = messageId, .mediaIndex = 0},
        std::move(services), &window_);
    screen_->resize(window_.size());
    screen_->show();
    window_.show();
    settleUi();
  }

  void setItems(QList<MediaItem> items) {
    screenTestSource->items = std::move(items);
    container_.invalidate(screenTestItemsProvider);
    settleUi();
  }

  ViewerGlyphButton* button(const char* key) const {
    return screen_->findChild<ViewerGlyphButton*>(QString::fromLatin1(key));
  }
  bool offered(const char* key) const {
    auto* b = button(key);
    return b && b->isVisibleTo(screen_) && b->isEnabled();
  }

  QTemporaryDir dir_;
  QString photoPath_;
  foundation::FakeClock clock_;
  QWidget window_;
  std::shared_ptr<foundation::FakeClipboard> clipboard_ = std::make_shared<foundation::FakeClipboard>();
  QTemporaryDir home_;
  std::shared_ptr<const foundation::FakeAppDirectories> directories_ =
      std::make_shared<const foundation::FakeAppDirectories>(home_.path());
  foundation::ProviderContainer container_{std::vector<foundation::Override>{
      clipboardProvider.overrideWithValue(std::static_pointer_cast<foundation::Clipboard>(clipboard_)),
      appDirectoriesProvider.overrideWithValue(
          std::static_pointer_cast<const foundation::AppDirectories>(directories_))}};
  MediaViewerScreen* screen_ = nullptr;
  int closes_ = 0;
};

TEST_F(MediaViewerScreenTest, ArrowKeysPageWithinTheListAndEscapeCloses) {
  setItems({photo(1), photo(2), photo(3)});
  open(1);
  EXPECT_EQ(screen_->paging().current(), 0);
  QTest::keyClick(screen_, Qt::Key_Left);
  EXPECT_EQ(screen_->paging().current(), 0);
  QTest::keyClick(screen_, Qt::Key_Space);  // a photo has nothing to play
  QTest::keyClick(screen_, Qt::Key_Right);
  QTest::keyClick(screen_, Qt::Key_Right);
  QTest::keyClick(screen_, Qt::Key_Right);
  EXPECT_EQ(screen_->paging().current(), 2);
  EXPECT_EQ(screen_->topBar()->counterText(), u"3 / 3");
  EXPECT_NE(screen_->findChild<QWidget*>(QStringLiteral("media-viewer-page-2")), nullptr);
  EXPECT_EQ(closes_, 0);
  QTest::keyClick(screen_, Qt::Key_Escape);
  EXPECT_EQ(closes_, 1);
}

TEST_F(MediaViewerScreenTest, FiveOlderItemsKeepTheZoomedPhotoOnScreenAtItsNewIndex) {
  setItems({photo(10), photo(11), photo(12), photo(13), photo(14)});
  open(12);
  auto* page = qobject_cast<MediaViewerPhotoPage*>(screen_->currentPage());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->photoView());
  page->photoView()->zoomBy(2, QPointF(100, 100));
  ASSERT_TRUE(page->isZoomed());

  setItems({photo(5), photo(6), photo(7), photo(8), photo(9), photo(10), photo(11), photo(12), photo(13),
            photo(14)});
  EXPECT_EQ(screen_->paging().current(), 7);
  EXPECT_FALSE(screen_->paging().hasPendingJump());
  EXPECT_EQ(screen_->currentPage(), page) << "the photo on screen was rebuilt and lost its zoom";
  EXPECT_TRUE(page->isZoomed());
  EXPECT_EQ(screen_->topBar()->counterText(), u"8 / 10");
}

TEST_F(MediaViewerScreenTest, TheFeedBecomingEmptyClosesAndLoadMoreAsksOnlyNearTheStart) {
  QList<MediaItem> items;
  for (qint64 id = 1; id <= 8; ++id) items.append(photo(id));
  screenTestSource->hasMore = true;
  setItems(items);
  open(6);
  EXPECT_EQ(screenTestSource->loadMoreCalls, 0) << "asked for more at index 5";
  QTest::keyClick(screen_, Qt::Key_Left);
  QTest::keyClick(screen_, Qt::Key_Left);
  EXPECT_EQ(screenTestSource->loadMoreCalls, 1);
  setItems({});
  EXPECT_EQ(closes_, 1);
}

TEST_F(MediaViewerScreenTest, TheTopBarOffersTheFeedsActions) {
  setItems({photo(1, /*own*/ true), photo(2)});
  open(1);
  EXPECT_TRUE(offered("media-viewer-forward"));
  EXPECT_TRUE(offered("media-viewer-save"));
  EXPECT_TRUE(offered("media-viewer-share"));
  EXPECT_TRUE(offered("media-viewer-delete"));
  EXPECT_FALSE(offered("media-viewer-show-in-chat"));
  QTest::keyClick(screen_, Qt::Key_Right);
  EXPECT_FALSE(offered("media-viewer-delete")) << "another member's photo offers delete";
  delete screen_;
  screen_ = nullptr;
  open(1, /*chatFeed*/ false);
  EXPECT_FALSE(offered("media-viewer-forward"));
  EXPECT_FALSE(offered("media-viewer-delete"));
  EXPECT_TRUE(offered("media-viewer-save"));
}

// Where the desktop has no share menu a shared photo goes to the clipboard, which nothing on screen shows: the
// viewer says "Copied" in its language; a clipboard that refuses the file says nothing.
TEST_F(MediaViewerScreenTest, APhotoSharedOntoTheClipboardConfirmsItWasCopied) {
  struct Case {
    const char* what;
    const char* language;
    bool clipboardTakesFiles;
    std::optional<QString> toast;
  };
  const Case cases[] = {
      {"English", "en", true, QStringLiteral("Copied")},
      {"Russian", "ru", true, QStringLiteral("Скопировано")},
      {"the clipboard refuses the file", "en", false, std::nullopt},
  };
  setItems({photo(1)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (AppToast* old : window_.findChildren<AppToast*>()) delete old;
    clipboard_->filePaths.clear();
    clipboard_->acceptFiles = c.clipboardTakesFiles;
    window_.setLocale(QLocale(QString::fromLatin1(c.language)));
    open(1);
    ViewerGlyphButton* share = button("media-viewer-share");
    ASSERT_TRUE(offered("media-viewer-share"));
    QTest::mouseClick(share, Qt::LeftButton, {}, share->rect().center());
    settleUi();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<AppToast*> toasts = window_.findChildren<AppToast*>();
    ASSERT_EQ(toasts.size(), c.toast ? 1 : 0);
    if (c.toast) {
      EXPECT_EQ(toasts.first()->message(), *c.toast);
      // A staged copy, as Copy file makes it: private, marked, in the folder the quit and the sign-out
      // empty, never the viewer's own file.
      ASSERT_EQ(clipboard_->filePaths.size(), 1);
      const QString shared = clipboard_->filePaths.first();
      EXPECT_NE(shared, photoPath_);
      EXPECT_EQ(QFileInfo(shared).fileName(), QStringLiteral("p.png"));
      EXPECT_TRUE(shared.startsWith(directories_->applicationTemporaryDirectory() +
                                    QStringLiteral("/halvoren_clipboard/")))
          << shared.toStdString();
      EXPECT_EQ(foundation::testing::modeOf(shared), 0600);
      EXPECT_FALSE(foundation::testing::downloadedMarkOf(shared).isEmpty()) << "the copy is not marked";
    }
    delete screen_;
    screen_ = nullptr;
  }
}

TEST_F(MediaViewerScreenTest, AVideoOpenedOnPlaysAndHidesItsChromeThreeSecondsLater) {
  MediaItem video{.kind = MediaItemKind::video,
                  .messageId = 2,
                  .mediaIndex = 0,
                  .url = QStringLiteral("https://api.example/v")};
  setItems({photo(1), video});
  foundation::FakeVideoPlayerFactory factory;
  factory.setAutoComplete(true);
  open(2, true, factory.asFactory());
  ASSERT_TRUE(foundation::testing::driveUntil(clock_, [&] { return !factory.players().empty(); }));
  settleUi();
  ASSERT_TRUE(factory.players()[0]->isPlaying());
  EXPECT_TRUE(screen_->isChromeShown());
  clock_.advance(std::chrono::seconds(3));
  EXPECT_FALSE(screen_->isChromeShown());
  QTest::keyClick(screen_, Qt::Key_Space);
  EXPECT_FALSE(factory.players()[0]->isPlaying());
  EXPECT_TRUE(screen_->isChromeShown());
  QTest::keyClick(screen_, Qt::Key_Left);  // a photo page always shows its chrome
  EXPECT_TRUE(screen_->isChromeShown());
}

// Tab from a freshly opened video, playing with its bar hidden, lands on the bar's first control at once (it
// used to say nothing, and move nowhere, until the video stopped); the bar stays while the keyboard is on
// it, and Tab goes on along it.
TEST_F(MediaViewerScreenTest, TabOverAPlayingVideoBringsItsBarAndLandsOnItsFirstControl) {
  MediaItem video{.kind = MediaItemKind::video,
                  .messageId = 2,
                  .mediaIndex = 0,
                  .url = QStringLiteral("https://api.example/v")};
  setItems({video});
  foundation::FakeVideoPlayerFactory factory;
  factory.setAutoComplete(true);
  open(2, true, factory.asFactory());
  QApplication::setActiveWindow(&window_);
  ASSERT_TRUE(foundation::testing::driveUntil(clock_, [&] { return !factory.players().empty(); }));
  settleUi();
  ASSERT_TRUE(factory.players()[0]->isPlaying());
  clock_.advance(std::chrono::seconds(3));
  ASSERT_FALSE(screen_->isChromeShown());
  screen_->setFocus(Qt::OtherFocusReason);
  const auto focused = [] {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(nothing)");
  };
  ASSERT_EQ(focused(), QStringLiteral("media-viewer"));

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(focused(), QStringLiteral("media-viewer-close"))
      << "the first Tab over the playing video went to " << focused().toStdString();
  EXPECT_TRUE(screen_->topBar()->isVisible());
  clock_.advance(std::chrono::seconds(4));
  EXPECT_TRUE(screen_->topBar()->isVisible()) << "the bar hid with the keyboard on its Close";
  EXPECT_EQ(focused(), QStringLiteral("media-viewer-close"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_NE(focused(), QStringLiteral("media-viewer-close"));
  EXPECT_TRUE(screen_->topBar()->isAncestorOf(QApplication::focusWidget()))
      << "the second Tab left the bar for " << focused().toStdString();
}

// What the video page paints over its poster, as a reader reads it.
QString paintedVideoPage(QWidget* screen) {
  auto* page = screen->findChild<MediaViewerVideoPage*>();
  if (!page) return QStringLiteral("<no video page>");
  foundation::testing::PaintedTexts texts(page->size());
  page->render(&texts);
  return texts.joined().simplified();  // the words come in runs of their own
}

TEST_F(MediaViewerScreenTest, AVideoThatCannotBePlayedSaysSoUnderItsGlyph) {
  const QString cannotPlay = QStringLiteral("This video can't be played");
  MediaItem video{.kind = MediaItemKind::video,
                  .messageId = 2,
                  .mediaIndex = 0,
                  .url = QStringLiteral("https://api.example/v")};
  setItems({video});
  {
    SCOPED_TRACE("the stream breaks after it has loaded and started");
    foundation::FakeVideoPlayerFactory factory;
    factory.setAutoComplete(true);
    open(2, true, factory.asFactory());
    ASSERT_TRUE(foundation::testing::driveUntil(clock_, [&] { return !factory.players().empty(); }));
    settleUi();
    ASSERT_TRUE(factory.players()[0]->isPlaying());
    EXPECT_FALSE(paintedVideoPage(screen_).contains(cannotPlay));
    clock_.advance(std::chrono::seconds(3));
    ASSERT_FALSE(screen_->isChromeShown());
    factory.players()[0]->failPlayback();
    settleUi();
    EXPECT_TRUE(paintedVideoPage(screen_).contains(cannotPlay)) << paintedVideoPage(screen_).toStdString();
    EXPECT_TRUE(screen_->isChromeShown()) << "the bar comes back over a video that stopped";
    QTest::keyClick(screen_, Qt::Key_Space);
    EXPECT_FALSE(factory.players()[0]->isPlaying()) << "a failed player is not started again";
    delete screen_;
    screen_ = nullptr;
  }
  {
    SCOPED_TRACE("no player can be prepared when it is asked to play");
    foundation::FakeVideoPlayerFactory factory;
    open(2, true, factory.asFactory());
    ASSERT_TRUE(foundation::testing::driveUntil(clock_, [&] { return !factory.players().empty(); }));
    EXPECT_FALSE(paintedVideoPage(screen_).contains(cannotPlay)) << "nothing is said while it prepares";
    factory.players()[0]->failInitialize(QStringLiteral("codec"));
    ASSERT_TRUE(foundation::testing::driveUntil(clock_, [&] {
      return paintedVideoPage(screen_).contains(cannotPlay);
    })) << paintedVideoPage(screen_).toStdString();
  }
}

// A video that needs the media token (the platform's player cannot stream it) and is larger than the member's
// video limit is not downloaded whole before it plays: its page says it is too large to play here.
TEST_F(MediaViewerScreenTest, ATokenVideoOverTheVideoLimitSaysItIsTooLargeInsteadOfDownloading) {
  constexpr qint64 kMiB = 1024 * 1024;
  const QString tooLarge = QStringLiteral("This video is too large to play here");
  for (const qint64 size : {40 * kMiB, 20 * kMiB}) {
    SCOPED_TRACE(size / kMiB);
    MediaItem video{.kind = MediaItemKind::video,
                    .messageId = 2,
                    .mediaIndex = 0,
                    .url = QStringLiteral("https://api.example/api/v1/media/chat/2/original"),
                    .videoCacheKey = QStringLiteral("media:2:video"),
                    .sizeBytes = size};
    setItems({video});
    int downloads = 0;
    ViewerVideoHostConfig config;
    config.authHeaders = [](QString) -> QCoro::Task<QMap<QString, QString>> {
      co_return QMap<QString, QString>{{QStringLiteral("Authorization"), QStringLiteral("Bearer t")}};
    };
    config.sourceResolver = std::make_shared<VideoSourceResolver>(
        [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
        [] { return std::optional<qint64>(30 * kMiB); },
        [&downloads](QString, QString key, VideoSourceResolver::Progress) -> QCoro::Task<QString> {
          ++downloads;
          co_return QStringLiteral("/cache/") + key;
        });
    foundation::FakeVideoPlayerFactory factory;
    factory.setAutoComplete(true);
    open(2, true, factory.asFactory(), std::move(config));
    const bool over = size > 30 * kMiB;
    ASSERT_TRUE(foundation::testing::driveUntil(clock_, [&] {
      return over ? paintedVideoPage(screen_).contains(tooLarge) : !factory.players().empty();
    })) << paintedVideoPage(screen_).toStdString();
    EXPECT_EQ(downloads, over ? 0 : 1);
    EXPECT_EQ(factory.players().empty(), over) << "a player was made for a video that was not downloaded";
    if (!over) {
      EXPECT_FALSE(paintedVideoPage(screen_).contains(tooLarge));
    }
    delete screen_;
    screen_ = nullptr;
  }
}

class ScreenTestTokens final : public MediaTokenProvider {
 public:
  QCoro::Task<std::optional<QString>> currentAccessToken() override { co_return QStringLiteral("secret"); }
  QCoro::Task<std::optional<QString>> refreshAccessToken(std::optional<QString>) override {
    co_return std::nullopt;
  }
};

TEST(MediaViewerAuthHeadersTest, AVideoOnAnotherHostIsPlayedWithoutTheToken) {
  foundation::FakeClock clock;
  auto auth = std::make_shared<MediaAuthHeaders>(std::make_shared<ScreenTestTokens>(),
                                                 MediaAuthHosts{QUrl(QStringLiteral("https://api.example")),
                                                                QUrl(QStringLiteral("https://cdn.example"))});
  foundation::FakeVideoPlayerFactory factory;
  factory.setAutoComplete(true);
  ViewerVideoControllerHost host(
      {.playerFactory = factory.asFactory(), .authHeaders = mediaViewerAuthHeaders(auth)});
  const std::vector<std::pair<QString, bool>> cases = {
      {QStringLiteral("https://api.example/api/v1/media/chat/5/original"), true},
      {QStringLiteral("https://cdn.example/v/5.mp4"), true},
      {QStringLiteral("https://evil.example/api/v1/media/chat/5/original"), false},
      {QStringLiteral("https://api.example.evil.example/v.mp4"), false},
      {QStringLiteral("http://api.example/api/v1/media/chat/5/original"), false},
  };
  qint64 id = 0;
  for (const auto& [url, carries] : cases) {
    MediaItem item{.kind = MediaItemKind::video, .messageId = ++id, .mediaIndex = 0, .url = url};
    auto future = host.ensure(item);
    ASSERT_TRUE(foundation::testing::driveUntil(clock, [&] { return future.isReady(); }));
    const auto& headers = factory.players().back()->source().headers;
    EXPECT_EQ(headers.contains(QStringLiteral("Authorization")), carries) << url.toStdString();
  }
}

}  // namespace
}  // namespace halvoren
