// ctest-label: realtime (the compose bar helpers it shares wait for the local database's thread)
// The channel post composer: one payload kind at a time, the ten-media limit, what publishing hands to the
// channel's chat (once) and that it closes, pasting and picking, and the file size texts.
#include "app/features/chat/presentation/post_composer/channel_post_composer_screen.h"
#include "app/features/chat/presentation/post_composer/channel_post_draft.h"
#include "app/features/chat/presentation/post_composer/channel_post_preview_bubble.h"
#include "app/features/chat/presentation/post_composer/post_file_size.h"
#include "app/features/chat/presentation/post_composer/post_media_tile.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_router.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/features/chat/presentation/compose_bar/compose_bar_test_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/settle_ui.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

PendingMedia postPhoto(const QString& name) {
  return PendingMedia{.isVideo = false, .path = u"/pics/"_s + name, .bytes = QByteArray("jpeg")};
}

PendingMedia postVideo(const QString& name) {
  return PendingMedia{
      .isVideo = true, .path = u"/vids/"_s + name, .width = 640, .height = 360, .durationMs = 4000};
}

QList<PendingMedia> postPhotos(int count, const QString& prefix = u"p"_s) {
  QList<PendingMedia> items;
  for (int i = 0; i < count; ++i) items.append(postPhoto(prefix + QString::number(i) + u".jpg"_s));
  return items;
}

PollDraft postPoll() { return PollDraft{.question = u"When?"_s, .options = {u"Sat"_s, u"Sun"_s}}; }

TEST(ChannelPostDraftTest, OnlyOnePayloadKindIsHeldAndRemovingOneBringsNoOtherBack) {
  ChannelPostDraft draft;
  draft.text = u"Hello"_s;
  draft.addMedia(postPhotos(2));
  EXPECT_EQ(draft.payload(), ChannelPostPayload::media);
  draft.attachFile({QByteArray("pdf"), u"application/pdf"_s, u"a.pdf"_s});
  EXPECT_EQ(draft.payload(), ChannelPostPayload::file);
  EXPECT_TRUE(draft.media().isEmpty());
  draft.setPoll(postPoll());
  EXPECT_EQ(draft.payload(), ChannelPostPayload::poll);
  EXPECT_FALSE(draft.file());
  draft.addMedia(postPhotos(1));
  EXPECT_FALSE(draft.poll());
  EXPECT_EQ(draft.media().size(), 1);
  draft.removeMedia(0);
  EXPECT_EQ(draft.payload(), ChannelPostPayload::none);
  EXPECT_EQ(draft.text, u"Hello"_s);  // the text survives every change
}

TEST(ChannelPostDraftTest, MediaStopAtTen) {
  ChannelPostDraft draft;
  draft.addMedia(postPhotos(7, u"a"_s));
  EXPECT_EQ(draft.addMedia(postPhotos(5, u"b"_s)), 3);
  ASSERT_EQ(draft.media().size(), 10);
  EXPECT_EQ(draft.media().at(7).path, u"/pics/b0.jpg"_s);
  EXPECT_EQ(draft.media().at(9).path, u"/pics/b2.jpg"_s);
  // With ten present a further selection changes nothing, the payload kinds included.
  EXPECT_EQ(draft.addMedia(postPhotos(1, u"c"_s)), 0);
  EXPECT_EQ(draft.media().size(), 10);
  EXPECT_EQ(draft.media().at(9).path, u"/pics/b2.jpg"_s);
}

TEST(ChannelPostDraftTest, PublishingHandsThePostOverOnceByItsKind) {
  struct Case {
    QString name;
    std::function<void(ChannelPostDraft&)> fill;
    QStringList calls;
  };
  const std::vector<Case> cases = {
      {u"text"_s, [](ChannelPostDraft&) {}, {u"text [Hi there]"_s}},
      {u"photos"_s,
       [](ChannelPostDraft& d) { d.addMedia(postPhotos(2)); },
       {u"image [Hi there] p0.jpg:4,p1.jpg:4"_s}},
      {u"one video"_s,
       [](ChannelPostDraft& d) { d.addMedia({postVideo(u"v.mp4"_s)}); },
       {u"video [Hi there] v.mp4"_s}},
      {u"video and photo"_s,
       [](ChannelPostDraft& d) {
         d.addMedia({postVideo(u"v.mp4"_s), postPhoto(u"p.jpg"_s)});
       },
       {u"album [Hi there] v.mp4,p.jpg"_s}},
      {u"two videos"_s,
       [](ChannelPostDraft& d) {
         d.addMedia({postVideo(u"a.mp4"_s), postVideo(u"b.mp4"_s)});
       },
       {u"album [Hi there] a.mp4,b.mp4"_s}},
      {u"file"_s,
       [](ChannelPostDraft& d) {
         d.attachFile({QByteArray("12345"), u"application/pdf"_s, u"a.pdf"_s});
       },
       {u"file [Hi there] a.pdf application/pdf 5"_s}},
      {u"poll"_s, [](ChannelPostDraft& d) { d.setPoll(postPoll()); }, {u"poll [When?] Sat|Sun"_s}},
  };
  for (const Case& c : cases) {
    foundation::FakeClock clock;
    testing::RecordingComposeSink sink;
    ChannelPostDraft draft;
    draft.text = u"  Hi there \n"_s;
    c.fill(draft);
    EXPECT_TRUE(draft.publish(sink)) << c.name.toStdString();
    clock.flushMicrotasks();
    EXPECT_EQ(sink.calls, c.calls) << c.name.toStdString();
  }
  testing::RecordingComposeSink sink;
  ChannelPostDraft blank;
  blank.text = u" \n\t"_s;
  EXPECT_FALSE(blank.canProceed());
  EXPECT_FALSE(blank.publish(sink));
  EXPECT_TRUE(sink.calls.isEmpty());
}

TEST(PostFileSizeTest, SizesReadInTheUnitsOfTheLanguage) {
  QWidget host;
  host.setLocale(QLocale(u"en"_s));
  const ChatPostComposerStrings en = ChatPostComposerStrings::of(&host);
  const std::vector<std::pair<qint64, QString>> cases = {
      {0, u"0 B"_s},
      {-5, u"0 B"_s},
      {1023, u"1023 B"_s},
      {1024, u"1 KB"_s},
      {1536, u"1.5 KB"_s},
      {102400, u"100 KB"_s},
      {1048575, u"1024 KB"_s},
      {1048576, u"1 MB"_s},
      {123456789, u"118 MB"_s},
      {2199023255552, u"2048 GB"_s},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(formatPostFileSize(en, bytes), text) << bytes;
  host.setLocale(QLocale(u"ru"_s));
  EXPECT_EQ(formatPostFileSize(ChatPostComposerStrings::of(&host), 1536), u"1.5 КБ"_s);
}

class ChannelPostComposerTest : public ::testing::Test {
 protected:
  ChannelPostComposerTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window, clock.get());
    window.resize(700, 800);
    window.setLocale(QLocale(u"en"_s));
    std::vector<foundation::Route> pages;
    for (const auto& p : {u"/home"_s, u"/chat/:chatId"_s, u"/chat/:chatId/compose-post"_s}) {
      pages.push_back(
          foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router = std::make_shared<foundation::Router>(foundation::Router::Options{
        .routes = std::move(pages), .globalRedirect = {}, .initialLocation = u"/chat/5"_s});
    foundation::spawn(router->push(u"/chat/5/compose-post"_s), u"[Test]"_s);
    std::shared_ptr<testing::RecordingComposeSink> recording = sink;
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        appRouterProvider.overrideWithValue(router),
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock)),
        chatComposeDialogsProvider.overrideWithValue(std::shared_ptr<ChatComposeDialogs>(dialogs)),
        chatComposeSinkProvider.overrideWith([recording, this](foundation::Ref&, const ChatKey& key) {
          sinkKeys.append(key);
          return std::shared_ptr<ChatComposeSink>(recording);
        }),
    });
    screen = new ChannelPostComposerScreen(*container, 5, u"Parish news"_s, &window);
    screen->resize(window.size());
    window.show();
    pump();
  }
  ~ChannelPostComposerTest() override {
    delete screen;
    pump();
    while (router->canPop()) router->pop();
    pump();
    container.reset();
    clearApplicationTheme();
  }
  void pump() { foundation::testing::settleUi(*clock); }
  void pumpFor(foundation::Duration d) {
    clock->advance(d);
    pump();
  }
  bool previewEnabled() {
    pump();
    return window.findChild<PrimaryButton*>(u"post-preview"_s)->isEnabled();
  }
  QString toast() {
    pump();
    for (auto* t : window.findChildren<AppToast*>()) {
      if (t->isVisibleTo(&window)) return t->message();
    }
    return {};
  }
  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = files.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
  }

  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<testing::RecordingComposeSink> sink = std::make_shared<testing::RecordingComposeSink>();
  std::shared_ptr<testing::ScriptedComposeDialogs> dialogs =
      std::make_shared<testing::ScriptedComposeDialogs>();
  QList<ChatKey> sinkKeys;
  QTemporaryDir files;
  QWidget window;
  std::shared_ptr<foundation::Router> router;
  std::unique_ptr<foundation::ProviderContainer> container;
  ChannelPostComposerScreen* screen = nullptr;
};

TEST_F(ChannelPostComposerTest, PublishingHandsThePostToTheChannelOnceAndCloses) {
  EXPECT_FALSE(previewEnabled());
  screen->text()->setText(u"   "_s);
  EXPECT_FALSE(previewEnabled());
  screen->text()->setText(u" Service at ten "_s);
  ASSERT_TRUE(previewEnabled());
  window.findChild<PrimaryButton*>(u"post-preview"_s)->tap();
  pump();
  ASSERT_TRUE(screen->isPreview());
  EXPECT_NE(window.findChild<QWidget*>(u"post-preview-title"_s), nullptr);
  auto* publish = window.findChild<PrimaryButton*>(u"post-publish"_s);
  publish->tap();
  publish->tap();  // a second press before the screen is gone sends nothing more
  screen->publish();
  pump();
  EXPECT_EQ(sink->calls, QStringList{u"text [Service at ten]"_s});
  ASSERT_EQ(sinkKeys.size(), 1);
  EXPECT_EQ(sinkKeys[0], (ChatKey{5, std::nullopt}));
  EXPECT_EQ(router->location(), u"/chat/5"_s);
}

TEST_F(ChannelPostComposerTest, APollHidesTheTextPublishesAloneAndRemovingItBringsTheTextBack) {
  screen->text()->setText(u"Vote please"_s);
  dialogs->sheetResult = AttachResult{AttachPollResult{std::any(postPoll())}};
  foundation::spawn(screen->attach(), u"[Test]"_s);
  pump();
  EXPECT_EQ(dialogs->sheetModes, QList<AttachSheetMode>{AttachSheetMode::channelPost});
  ASSERT_TRUE(screen->draft().poll());
  EXPECT_NE(window.findChild<QWidget*>(u"post-poll-note"_s), nullptr);
  EXPECT_FALSE(window.findChild<QWidget*>(u"post-text"_s)->isVisibleTo(screen));
  screen->showPreview();
  pump();
  EXPECT_EQ(window.findChild<QWidget*>(u"post-preview-text"_s), nullptr);
  EXPECT_NE(window.findChild<QWidget*>(u"post-preview-poll"_s), nullptr);
  screen->showEditor();
  pump();
  window.findChild<TapTarget*>(u"post-poll-remove"_s)->tap();
  pump();
  EXPECT_FALSE(screen->draft().poll());
  EXPECT_TRUE(window.findChild<QWidget*>(u"post-text"_s)->isVisibleTo(screen));
  EXPECT_EQ(screen->text()->text(), u"Vote please"_s);
}

TEST_F(ChannelPostComposerTest, PastingImagesDropsTheOthersAndAPdfAloneBecomesTheFile) {
  const QString a = writeFile(u"a.jpg"_s, "A");
  const QString b = writeFile(u"b.png"_s, "BB");
  const QString c = writeFile(u"c.jpeg"_s, "CCC");
  const QString pdf = writeFile(u"doc.pdf"_s, "%PDF-1");
  const QString clip = writeFile(u"clip.mp4"_s, "MP4");
  foundation::spawn(screen->paste(ClipboardFilesMedia{{a, pdf, b, c}}), u"[Test]"_s);
  pump();
  ASSERT_EQ(screen->draft().media().size(), 3);
  EXPECT_EQ(screen->draft().media().at(1).bytes, QByteArray("BB"));
  EXPECT_FALSE(screen->draft().file());

  foundation::spawn(screen->paste(ClipboardFilesMedia{{pdf}}), u"[Test]"_s);
  pump();
  ASSERT_TRUE(screen->draft().file());
  EXPECT_EQ(screen->draft().file()->contentType, u"application/pdf"_s);
  EXPECT_EQ(screen->draft().file()->name, u"doc.pdf"_s);
  EXPECT_TRUE(screen->draft().media().isEmpty());

  foundation::spawn(screen->paste(ClipboardFilesMedia{{clip}}), u"[Test]"_s);  // a video is a file here
  pump();
  EXPECT_TRUE(screen->draft().media().isEmpty());
  EXPECT_EQ(screen->draft().file()->name, u"clip.mp4"_s);
}

TEST_F(ChannelPostComposerTest, APickedFileReplacesThePhotosAndAFailedReadShowsTheAttachmentError) {
  screen->addMedia(postPhotos(2));
  dialogs->sheetResult = AttachResult{AttachFilePickResult{}};
  dialogs->pickedFile = writeFile(u"notes.txt"_s, "hello");
  foundation::spawn(screen->attach(), u"[Test]"_s);
  pump();
  EXPECT_EQ(dialogs->pickerCalls, 0);  // the picker waits for the sheet to settle
  pumpFor(std::chrono::milliseconds(350));
  ASSERT_TRUE(screen->draft().file());
  EXPECT_EQ(screen->draft().file()->bytes, QByteArray("hello"));
  EXPECT_TRUE(screen->draft().media().isEmpty());
  EXPECT_NE(window.findChild<QWidget*>(u"post-file-chip"_s), nullptr);

  dialogs->pickedFile = files.filePath(u"missing.bin"_s);
  foundation::spawn(screen->attach(), u"[Test]"_s);
  pumpFor(std::chrono::milliseconds(350));
  EXPECT_EQ(toast(), u"Couldn't send the attachment. Please try again."_s);
  EXPECT_EQ(screen->draft().file()->name, u"notes.txt"_s);  // the state stays as it was
}

TEST_F(ChannelPostComposerTest, PickedPhotosFillOnlyTheRoomLeft) {
  screen->addMedia(postPhotos(8));
  QStringList picked;
  for (int i = 0; i < 4; ++i) picked.append(writeFile(u"x%1.png"_s.arg(i), "X"));
  dialogs->sheetResult = AttachResult{AttachSystemGalleryResult{}};
  dialogs->pickedImages = picked;
  foundation::spawn(screen->attach(), u"[Test]"_s);
  pumpFor(std::chrono::milliseconds(350));
  ASSERT_EQ(screen->draft().media().size(), 10);
  EXPECT_EQ(screen->draft().media().at(9).path, picked.at(1));
}

// The strip's photos are decoded once, off the UI thread: typing keeps the very tiles, and each tile shows its
// picture when the image workers hand it back; the preview's single photo takes the picture's proportions.
TEST_F(ChannelPostComposerTest, TypingKeepsTheDecodedStripTilesAndThePreviewTakesThePicturesShape) {
  QImage wide(400, 100, QImage::Format_RGB32);
  wide.fill(Qt::darkGreen);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  wide.save(&buffer, "PNG");
  screen->addMedia({PendingMedia{.isVideo = false, .path = u"/pics/wide.png"_s, .bytes = png},
                    PendingMedia{.isVideo = false, .path = u"/pics/other.png"_s, .bytes = png}});
  pump();
  QPointer<PostMediaTile> first = window.findChild<PostMediaTile*>(u"post-media-0"_s);
  QPointer<PostMediaTile> second = window.findChild<PostMediaTile*>(u"post-media-1"_s);
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return first->aspect() && second->aspect(); },
                                             std::chrono::seconds(20)));
  EXPECT_DOUBLE_EQ(*first->aspect(), 0.25);
  screen->text()->setText(u"A caption"_s);
  pump();
  EXPECT_EQ(window.findChild<PostMediaTile*>(u"post-media-0"_s), first.data()) << "typing rebuilt the strip";
  EXPECT_EQ(window.findChild<PostMediaTile*>(u"post-media-1"_s), second.data());
  EXPECT_TRUE(first->aspect().has_value());

  // One photo left: the preview shows it over the bubble's width (300) at its own shape, 300 x 75, which the
  // smallest height (80) bounds; before its picture arrives it stands at 4:3 (225).
  auto* remove = second->findChild<QWidget*>(u"post-media-1-remove"_s);
  ASSERT_NE(remove, nullptr);
  QTest::mouseClick(remove, Qt::LeftButton, {}, remove->rect().center());
  pump();
  ASSERT_EQ(screen->draft().media().size(), 1);
  screen->showPreview();
  pump();
  QPointer<PostMediaTile> shown = window.findChild<PostMediaTile*>(u"post-preview-media-0"_s);
  ASSERT_TRUE(shown);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return shown && shown->height() == 80; },
                                             std::chrono::seconds(20)))
      << (shown ? shown->height() : -1);
  auto* bubble = window.findChild<QWidget*>(u"post-preview-bubble"_s);
  ASSERT_NE(bubble, nullptr);
  EXPECT_GE(bubble->height(), 80 + 2 * ChannelPostPreviewBubble::kPadding);
  EXPECT_LT(bubble->height(), 225) << "the bubble shrank with its photo";
}

TEST_F(ChannelPostComposerTest, BackFromThePreviewKeepsTheDraftAndBackFromTheEditorLeaves) {
  screen->text()->setText(u"Draft"_s);
  screen->showPreview();
  pump();
  foundation::spawn(screen->back(), u"[Test]"_s);
  pump();
  EXPECT_FALSE(screen->isPreview());
  EXPECT_EQ(screen->draft().text, u"Draft"_s);
  EXPECT_EQ(router->location(), u"/chat/5/compose-post"_s);
  foundation::spawn(screen->back(), u"[Test]"_s);
  pump();
  EXPECT_EQ(router->location(), u"/chat/5"_s);
  EXPECT_TRUE(sink->calls.isEmpty());
}

}  // namespace
}  // namespace halvoren
