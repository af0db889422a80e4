#include "app/features/chat/presentation/composer/attach_sheet.h"
#include "app/features/chat/presentation/composer/backdrop_blur.h"
#include "app/features/chat/presentation/composer/chat_app_bar.h"
#include "app/features/chat/presentation/composer/chat_empty_state.h"
#include "app/features/chat/presentation/composer/chat_search_bar.h"
#include "app/features/chat/presentation/composer/composer_field_island.h"
#include "app/features/chat/presentation/composer/edit_attachments_strip.h"
#include "app/features/chat/presentation/composer/media_caption_sheet.h"
#include "app/features/chat/presentation/composer/mention_suggestions.h"
#include "app/features/chat/presentation/composer/reply_preview_labels.h"
#include "app/features/chat/presentation/light_window_testing.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/chat_composer_strings.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/async/completer.h"
#include "foundation/async/shared_future.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAccessible>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

const AppLocalizations& english() { return lookupAppLocalizations(u"en"_s); }

class ComposerWidgetsTest : public testing::LightWindowTest {};

// What lies under the composer's field (the messages scrolled beneath it) hardly shows through it: over the
// dark theme's light message text the empty field, where its placeholder is, looks as over the dark wallpaper.
TEST_F(ComposerWidgetsTest, TheFieldHidesTheMessagesScrolledBeneathIt) {
  setApplicationTheme(HalvorenTheme::dark());
  // Light text's colour on the left half, the dark background on the right.
  class Backdrop : public QWidget {
   public:
    void paintEvent(QPaintEvent*) override {
      QPainter p(this);
      p.fillRect(QRect(0, 0, width() / 2, height()), colors(this).textPrimary);
      p.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), colors(this).background);
    }
  };
  auto* backdrop = new Backdrop;
  backdrop->setParent(&window);
  backdrop->setGeometry(0, 0, 400, 80);
  TextEditingController text;
  FocusNode focus;
  auto* field = new ComposerFieldIsland(&text, &focus, backdrop);
  field->setGeometry(10, 10, 380, 60);
  backdrop->show();
  settle();
  const QImage shot = backdrop->grab().toImage();
  const double ratio = shot.width() / 400.0;
  const QColor overText = shot.pixelColor(QPoint(int(60 * ratio), int(20 * ratio)));
  const QColor overBackground = shot.pixelColor(QPoint(int(340 * ratio), int(20 * ratio)));
  EXPECT_LT(std::abs(overText.lightness() - overBackground.lightness()), 16)
      << overText.name().toStdString() << " against " << overBackground.name().toStdString();
  delete backdrop;
}

TEST(ChatSearchStatusTest, FirstRuleThatAppliesWins) {
  const ChatSearchLabels labels = ChatSearchLabels::of(english());
  struct Case {
    const char* name;
    ChatSearchStatusInput in;
    QString text;
  };
  const QList<Case> cases{
      {"too short a query", {.total = 4, .position = 1, .queryActionable = false}, QString()},
      {"searching even with earlier matches",
       {.total = 4, .position = 1, .loading = true, .queryActionable = true},
       u"Searching…"_s},
      {"failure before everything",
       {.loading = true, .failed = true, .queryActionable = false},
       u"Couldn't search. Check the connection and try again."_s},
      {"more on the server",
       {.total = 12, .position = 3, .hasMore = true, .queryActionable = true},
       u"3 of 12+"_s},
      {"all loaded", {.total = 12, .position = 3, .queryActionable = true}, u"3 of 12"_s},
      {"nothing", {.queryActionable = true}, u"Nothing found"_s},
  };
  for (const Case& c : cases) EXPECT_EQ(chatSearchStatus(labels, c.in), c.text) << c.name;
  const ChatSearchLabels russian = ChatSearchLabels::of(lookupAppLocalizations(u"ru"_s));
  EXPECT_EQ(chatSearchStatus(russian, {.total = 20, .position = 3, .hasMore = true, .queryActionable = true}),
            u"3 из 20+"_s);
}

TEST_F(ComposerWidgetsTest, SearchBarReportsEachChangeAndClearKeepsTheSearchOpen) {
  TextEditingController query;
  auto* bar = new ChatSearchBar(&query, ChatSearchLabels::of(english()), &window);
  bar->resize(420, 104);
  int closes = 0;
  QStringList changes;
  bar->setOnClose([&] { ++closes; });
  bar->setOnChanged([&](const QString& q) { changes.append(q); });
  bar->show();
  settle();
  QTest::keyClicks(bar->field()->input()->editor(), u"ab"_s);
  settle();
  auto* clear = bar->findChild<QWidget*>(u"halvoren-search-field-clear"_s);
  ASSERT_NE(clear, nullptr);
  EXPECT_TRUE(clear->isVisible());
  QTest::mouseClick(clear, Qt::LeftButton);
  settle();
  EXPECT_EQ(changes, (QStringList{u"a"_s, u"ab"_s, QString()}));
  EXPECT_EQ(closes, 0);
  bar->setState({.failed = true});
  EXPECT_TRUE(bar->statusIsError());
  EXPECT_EQ(bar->findChild<QWidget*>(u"chat-search-older"_s)->isEnabled(), false)
      << "inert without a callback";
}

TEST_F(ComposerWidgetsTest, AppBarSideBlocksKeepTheTitleCentred) {
  struct Case {
    int actions;
    int side;
  };
  for (const Case& c : {Case{0, 44}, Case{2, 148}}) {
    auto* bar = new ChatAppBar(&window);
    bar->resize(420, 54);
    QList<QWidget*> actions;
    for (int i = 0; i < c.actions; ++i) actions.append(new QWidget);
    bar->setActions(actions);
    bar->show();
    settle();
    EXPECT_EQ(bar->sideBlockWidth(), c.side) << c.actions;
    EXPECT_EQ(bar->titleIslandGeometry().center().x(), QRect(0, 0, 420, 54).center().x()) << c.actions;
    delete bar;
  }
}

TEST_F(ComposerWidgetsTest, AppBarCrossFadesBetweenPresenceAndTyping) {
  auto* bar = new ChatAppBar(&window);
  bar->resize(420, 54);
  bar->setSubtitle(u"online"_s);
  bar->show();
  bar->setTyping(true, u"Anna is typing…"_s);
  EXPECT_EQ(bar->shownSubtitle(), u"Anna is typing…"_s);
  clock.advance(100ms);
  EXPECT_GT(bar->typingBlend(), 0.0);
  EXPECT_LT(bar->typingBlend(), 1.0);
  clock.advance(200ms);
  EXPECT_DOUBLE_EQ(bar->typingBlend(), 1.0);
  bar->setTyping(false, QString());
  clock.advance(300ms);
  EXPECT_DOUBLE_EQ(bar->typingBlend(), 0.0);
  EXPECT_EQ(bar->shownSubtitle(), u"online"_s);
}

TEST(AttachTabsTest, TabsByMode) {
  using T = AttachTab;
  EXPECT_EQ(attachTabsFor(AttachSheetMode::chat),
            (QList<T>{T::media, T::file, T::geo, T::poll, T::list, T::contact}));
  EXPECT_EQ(attachTabsFor(AttachSheetMode::channelPost),
            (QList<T>{T::media, T::file, T::geo, T::poll, T::list}));
  EXPECT_EQ(attachTabsFor(AttachSheetMode::answerQuestion), (QList<T>{T::media, T::file, T::geo, T::list}));
  EXPECT_EQ(AttachSheet::safeBottom(0), 25);
  EXPECT_EQ(AttachSheet::safeBottom(34), 34);
  EXPECT_EQ(AttachSheet::bottomReserve(0), 103);
}

TEST_F(ComposerWidgetsTest, AttachSheetOpensOnGalleryAndIgnoresPlaceholderTabs) {
  auto* sheet = new AttachSheet(AttachSheetMode::chat, {}, &window);
  sheet->resize(420, 700);
  sheet->show();
  settle();
  EXPECT_EQ(sheet->currentTab(), AttachTab::media);
  EXPECT_EQ(sheet->toolbarTitle(), u"Recents"_s);
  ASSERT_NE(sheet->findChild<QWidget*>(u"attach-primary"_s), nullptr) << "the no-access view shows at once";
  for (AttachTab ignored : {AttachTab::geo, AttachTab::list, AttachTab::media}) {
    sheet->selectTab(ignored);
    EXPECT_EQ(sheet->currentTab(), AttachTab::media);
  }
  sheet->selectTab(AttachTab::file);
  EXPECT_EQ(sheet->toolbarTitle(), u"File"_s);
  clock.advance(300ms);
  EXPECT_DOUBLE_EQ(sheet->pillPosition(), 1.0) << "the pill slides to the second slot";
}

TEST_F(ComposerWidgetsTest, AttachSheetCompletesWithTheChoiceOrNothing) {
  struct Case {
    const char* name;
    AttachTab tab;
    bool cancel;
    int index;  // of the variant, -1 for none
  };
  for (const Case& c : {Case{"gallery", AttachTab::media, false, 0}, Case{"file", AttachTab::file, false, 1},
                        Case{"cancel", AttachTab::media, true, -1}}) {
    foundation::SharedFuture<std::optional<AttachResult>> result(
        showAttachSheet(&window, AttachSheetMode::chat, 0));
    settle();
    auto* sheet = window.findChild<AttachSheet*>();
    ASSERT_NE(sheet, nullptr) << c.name;
    sheet->selectTab(c.tab);
    settle();
    const QString key = c.cancel ? u"attach-cancel"_s : u"attach-primary"_s;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* button = sheet->findChild<QWidget*>(key);
    ASSERT_NE(button, nullptr) << c.name;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    ASSERT_TRUE(result.isReady()) << c.name;
    EXPECT_EQ(result.result().has_value() ? static_cast<int>(result.result()->index()) : -1, c.index)
        << c.name;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Pixels of `widget`'s own painting in the accent colour: the focus ring of a control that paints nothing else.
int accentPixels(QWidget* widget) {
  const QColor accent = colors(widget).accent;
  const QImage shot = widget->grab().toImage();
  int count = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QColor px = shot.pixelColor(x, y);
      if (px.alpha() > 200 && std::abs(px.red() - accent.red()) + std::abs(px.green() - accent.green()) +
                                      std::abs(px.blue() - accent.blue()) <
                                  40)
        ++count;
    }
  }
  return count;
}

// By keyboard alone every kind of attachment is reached: the sheet opens on its shown tab, Left and Right walk
// the tabs that take a choice (the placeholders are passed over, the ends wrap round), each read as a tab by
// its label, the one with the focus ringed; Return chooses a tab, and the file tab's button, one Tab further,
// attaches a file.
TEST_F(ComposerWidgetsTest, TheAttachSheetsTabsAreWalkedAndChosenByKeyboard) {
  QApplication::setActiveWindow(&window);
  foundation::SharedFuture<std::optional<AttachResult>> result(
      showAttachSheet(&window, AttachSheetMode::chat));
  settle();
  auto* sheet = window.findChild<AttachSheet*>();
  ASSERT_NE(sheet, nullptr);
  QWidget* gallery = sheet->findChild<QWidget*>(u"attach-tab-media"_s);
  ASSERT_NE(gallery, nullptr) << "each tab is a control of its own";
  EXPECT_EQ(QApplication::focusWidget(), gallery) << "the keyboard starts on the tab shown";

  const auto focusedKey = [] {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
  };
  struct Step {
    Qt::Key key;
    const char* lands;
    const char* read;
  };
  const Step walk[] = {
      {Qt::Key_Right, "attach-tab-file", "File"},       {Qt::Key_Right, "attach-tab-poll", "Poll"},
      {Qt::Key_Right, "attach-tab-contact", "Contact"}, {Qt::Key_Right, "attach-tab-media", "Gallery"},
      {Qt::Key_Left, "attach-tab-contact", "Contact"},  {Qt::Key_Home, "attach-tab-media", "Gallery"},
      {Qt::Key_End, "attach-tab-contact", "Contact"},   {Qt::Key_Left, "attach-tab-poll", "Poll"},
      {Qt::Key_Left, "attach-tab-file", "File"},
  };
  for (const Step& step : walk) {
    SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
    QTest::keyClick(QApplication::focusWidget(), step.key);
    EXPECT_EQ(focusedKey(), QString::fromLatin1(step.lands));
    QWidget* focused = QApplication::focusWidget();
    if (!focused) continue;
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(focused);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::PageTab);
    EXPECT_EQ(read->text(QAccessible::Name), QString::fromLatin1(step.read));
    EXPECT_GT(accentPixels(focused), 0) << "the tab with the focus shows the ring";
    EXPECT_EQ(accentPixels(gallery == focused ? sheet->findChild<QWidget*>(u"attach-tab-poll"_s) : gallery),
              0)
        << "a tab without it does not";
  }
  EXPECT_EQ(sheet->currentTab(), AttachTab::media) << "walking chooses nothing";

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(sheet->currentTab(), AttachTab::file);
  EXPECT_EQ(focusedKey(), u"attach-tab-file"_s) << "the chosen tab keeps the focus";
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(QApplication::focusWidget())->state().selected);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(focusedKey(), u"attach-primary"_s) << "the next Tab reaches the file tab's button";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  ASSERT_TRUE(result.isReady());
  ASSERT_TRUE(result.result().has_value());
  EXPECT_TRUE(std::holds_alternative<AttachFilePickResult>(*result.result())) << "a file is to be picked";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ComposerWidgetsTest, CaptionSheetTrimsTheCaptionAndSizesItsTiles) {
  QTemporaryDir dir;
  QImage picture(300, 200, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  const QString path = dir.filePath(u"a.png"_s);
  picture.save(path);
  QList<CaptionItem> items{
      CaptionImageFileItem{path}, CaptionVideoFileItem{}, CaptionDocumentItem{QString(), 0},
      CaptionDocumentItem{u"A very long name of a quarterly report for the council.pdf"_s, 1536}};
  foundation::SharedFuture<std::optional<QString>> result(showMediaCaptionSheet(&window, u"hello"_s, items));
  settle();
  auto* sheet = window.findChild<MediaCaptionSheet*>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->captionController()->text(), u"hello"_s);
  ASSERT_EQ(sheet->tiles().size(), 4);
  EXPECT_EQ(sheet->tiles()[0]->size(), QSize(96, 96));
  EXPECT_EQ(sheet->tiles()[1]->size(), QSize(96, 96));
  EXPECT_EQ(sheet->tiles()[3]->width(), 220) << "a long name is capped at 220";
  // A reader hears a dialog by its title, with what it is about to send.
  QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(sheet);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->role(), QAccessible::Dialog);
  EXPECT_EQ(dialog->text(QAccessible::Name), u"Preview"_s);
  EXPECT_EQ(dialog->text(QAccessible::Description),
            u"Photo; Video; File; A very long name of a quarterly report for the council.pdf, 1.5 KB"_s);
  sheet->captionController()->setText(u"  \n  "_s);
  QTest::mouseClick(sheet->findChild<QWidget*>(u"media-caption-send"_s), Qt::LeftButton);
  settle();
  ASSERT_TRUE(result.isReady());
  ASSERT_TRUE(result.result().has_value()) << "an empty caption still means send";
  EXPECT_EQ(*result.result(), QString());
}

// A picture tile asks the decoder for its picture at twice the tile's size and shows what comes back; it reads
// no file itself.
TEST_F(ComposerWidgetsTest, CaptionSheetPictureTilesShowWhatTheDecoderHandsBack) {
  struct Asked {
    QPointer<QObject> context;
    QString path;
    QSize box;
    std::function<void(QImage)> done;
  };
  QList<Asked> asked;
  LocalImageDecoder decode = [&asked](QObject* context, QString path, QSize box,
                                      std::function<void(QImage)> done) {
    asked.append({context, std::move(path), box, std::move(done)});
  };
  foundation::SharedFuture<std::optional<QString>> result(showMediaCaptionSheet(
      &window, QString(), {CaptionImageFileItem{u"/nowhere/a.png"_s}, CaptionVideoFileItem{}}, decode));
  settle();
  auto* sheet = window.findChild<MediaCaptionSheet*>();
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(asked.size(), 1) << "only the picture is decoded";
  EXPECT_EQ(asked[0].path, u"/nowhere/a.png"_s);
  EXPECT_EQ(asked[0].box, QSize(192, 192));
  QWidget* tile = sheet->tiles()[0];
  EXPECT_EQ(asked[0].context, tile);
  const QPoint centre = tile->rect().center();
  const QColor before = tile->grab().toImage().pixelColor(centre);
  QImage red(192, 192, QImage::Format_RGB32);
  red.fill(Qt::red);
  asked[0].done(red);
  settle();
  const QColor after = tile->grab().toImage().pixelColor(centre);
  EXPECT_NE(after, before);
  EXPECT_GT(after.red(), 200);
  EXPECT_LT(after.green(), 60);
  QTest::keyClick(window.findChild<ModalRoute*>(), Qt::Key_Escape);
  settle();
}

TEST_F(ComposerWidgetsTest, DismissingTheCaptionSheetGivesNothingEvenWithText) {
  foundation::SharedFuture<std::optional<QString>> result(
      showMediaCaptionSheet(&window, u"draft"_s, {CaptionVideoFileItem{}}));
  settle();
  auto* route = window.findChild<ModalRoute*>();
  ASSERT_NE(route, nullptr);
  QTest::keyClick(route, Qt::Key_Escape);
  settle();
  ASSERT_TRUE(result.isReady());
  EXPECT_FALSE(result.result().has_value());
}

ChatAttachment attachment(std::optional<qint64> id, const QString& kind) {
  ChatAttachment a;
  a.mediaUploadId = id;
  a.kind = kind;
  return a;
}

TEST(EditAttachmentsTest, RemovableKindsAndPosters) {
  const ChatAttachment poster = attachment(9, u"CHAT_VIDEO_POSTER"_s);
  EXPECT_FALSE(hasRemovableAttachments({poster})) << "a poster alone gives no strip";
  EXPECT_FALSE(hasRemovableAttachments({attachment(std::nullopt, u"CHAT_IMAGE"_s)}));
  EXPECT_TRUE(hasRemovableAttachments({attachment(1, u"CHAT_FILE"_s)}));

  ChatAttachment video = attachment(5, u"CHAT_VIDEO"_s);
  video.posterMediaUploadId = 77;
  const ChatAttachment other = attachment(8, u"CHAT_VIDEO_POSTER"_s);
  EXPECT_EQ(posterFor(video, {video, poster, other}), std::nullopt) << "two posters, none matching";
  EXPECT_EQ(posterFor(video, {video, poster}), poster) << "exactly one poster";
  video.posterMediaUploadId = 8;
  EXPECT_EQ(posterFor(video, {video, poster, other}), other);
}

TEST_F(ComposerWidgetsTest, EditStripLabelsAndTogglesTiles) {
  auto* strip = new EditAttachmentsStrip(&window);
  strip->setLabels(u"Remove attachment"_s, u"Restore attachment"_s);
  QList<qint64> toggled;
  const QList<ChatAttachment> all{attachment(1, u"CHAT_IMAGE"_s), attachment(2, u"CHAT_VIDEO"_s),
                                  attachment(3, u"CHAT_FILE"_s), attachment(4, u"CHAT_VIDEO_POSTER"_s)};
  strip->setAttachments(all, {}, [&](qint64 id) { toggled.append(id); });
  ASSERT_EQ(strip->tileCount(), 3);
  EXPECT_EQ(strip->tileLabel(0), u"Remove attachment 1"_s);
  EXPECT_EQ(strip->tileLabel(2), u"Remove attachment 3"_s);
  strip->tapTile(1);
  EXPECT_EQ(toggled, QList<qint64>{2});
  strip->setAttachments(all, {2}, [&](qint64 id) { toggled.append(id); });
  EXPECT_TRUE(strip->isRemoved(1));
  EXPECT_EQ(strip->tileLabel(1), u"Restore attachment 2"_s);
  EXPECT_EQ(strip->previewSource(1), std::nullopt) << "no URL: the glyph tile";
}

TEST(ReplyPreviewLabelsTest, LabelForEveryType) {
  const ReplyPreviewLabels en = ReplyPreviewLabels::fromL10n(english());
  struct Case {
    std::optional<QString> type;
    QString label;
  };
  for (const Case& c : {Case{u"IMAGE"_s, u"Photo"_s}, Case{u"VOICE"_s, u"Voice message"_s},
                        Case{u"CONTACT_SHARED"_s, u"Contact"_s}, Case{u"ALBUM"_s, u"Attachment"_s},
                        Case{u"TEXT"_s, u"Attachment"_s}, Case{std::nullopt, u"Attachment"_s}}) {
    EXPECT_EQ(en.labelFor(c.type), c.label) << c.type.value_or(u"none"_s).toStdString();
  }
  EXPECT_EQ(
      ReplyPreviewLabels::fromL10n(ChatComposerStrings(lookupAppLocalizations(u"ru"_s))).labelFor(u"POLL"_s),
      u"Опрос"_s);
}

TEST_F(ComposerWidgetsTest, MentionRowsHandTheParticipantOn) {
  auto* list = new MentionSuggestions(&window);
  ChatParticipantInfo anna;
  anna.id = 7;
  anna.firstName = u"Anna"_s;
  anna.username = u"anna"_s;
  QList<ChatParticipantInfo> many(8, anna);
  list->setCandidates(many);
  EXPECT_EQ(list->height(), MentionSuggestions::kMaxListHeight + 4) << "capped, then it scrolls";
  QList<qint64> picked;
  list->setOnSelect([&](const ChatParticipantInfo& p) { picked.append(p.id); });
  list->setCandidates({anna});
  list->resize(320, list->height());
  list->show();
  settle();
  QTest::mouseClick(list->findChild<QWidget*>(u"mention-row-7"_s), Qt::LeftButton);
  EXPECT_EQ(picked, QList<qint64>{7});
}

TEST_F(ComposerWidgetsTest, BackdropIsSnapshotOncePerSizeAndTheme) {
  auto* content = new QWidget(&window);
  content->setGeometry(0, 0, 420, 400);
  auto* glass = new QWidget(&window);
  glass->setGeometry(20, 300, 380, 62);
  content->show();
  glass->show();
  BackdropBlur backdrop;
  QImage canvas(380, 62, QImage::Format_ARGB32_Premultiplied);
  auto paintFrame = [&] {
    QPainter p(&canvas);
    backdrop.paint(p, glass, content, QRectF(0, 0, 380, 62), 25);
  };
  for (int frame = 0; frame < 5; ++frame) paintFrame();
  EXPECT_EQ(backdrop.snapshots(), 1) << "frames reuse the blurred snapshot";
  glass->resize(300, 62);
  paintFrame();
  EXPECT_EQ(backdrop.snapshots(), 2) << "a new size takes a new one";
  setApplicationTheme(HalvorenTheme::dark());
  paintFrame();
  paintFrame();
  EXPECT_EQ(backdrop.snapshots(), 3) << "so does a new theme";
}

}  // namespace
}  // namespace halvoren
