// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/presentation/screen/chat_screen.h"

#include "app/features/chat/presentation/screen/chat_screen_test_support.h"

#include "app/core/appearance/appearance_providers.h"
#include "app/core/audio/audio_providers.h"
#include "app/core/audio/audio_session_configurator.h"
#include "app/core/config/config_providers.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/features/chat/application/conversation/chat_controller_test_support.h"
#include "app/features/chat/application/conversation/chat_search_controller.h"
#include "app/features/chat/application/conversation/sync_domain.h"
#include "app/features/chat/application/outbox/compressing_send.h"
#include "app/features/chat/application/outbox/message_outbox_providers.h"
#include "app/features/chat/application/outbox/send_upload_keys.h"
#include "app/features/chat/application/outbox/video_compression.h"
#include "app/features/chat/data/chat_draft_providers.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_bar.h"
#include "app/features/chat/presentation/composer/chat_app_bar.h"
#include "app/features/chat/presentation/composer/chat_search_bar.h"
#include "app/features/chat/presentation/message_list.h"
#include "app/features/chat/presentation/screen/chat_pinned_banner.h"
#include "app/features/presence/application/presence_providers.h"

#include "foundation/ports/fake_clipboard.h"
#include "foundation/testing/run_async.h"

#include "foundation/testing/tab_walk.h"

#include <gtest/gtest.h>

#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPointingDevice>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

using namespace Qt::StringLiterals;

namespace halvoren::testing {
namespace {

using ChatScreenTest = ChatScreenTestBase;

foundation::Json screenPinsReply(std::initializer_list<qint64> ids) {
  foundation::Json pins = foundation::Json::array();
  for (qint64 id : ids) {
    pins.push_back({{"messageId", id},
                    {"type", "TEXT"},
                    {"pinnedAt", "2026-03-01T10:00:00.000Z"},
                    {"sentAt", "2026-03-01T09:00:00.000Z"},
                    {"scope", "ALL"}});
  }
  return pins;
}

// An audio session that counts what it was asked.
class CountingAudioSession : public AudioSessionPort {
 public:
  QCoro::Task<> configure(AudioSessionMode mode) override {
    configured.append(mode);
    co_return;
  }
  QCoro::Task<> activate() override {
    ++activations;
    co_return;
  }
  QList<AudioSessionMode> configured;
  int activations = 0;
};

TEST_F(ChatScreenTest, OpeningAChatWarmsTheRecorderUpAndASendingPhotosRingFollowsItsUpload) {
  auto session = std::make_shared<CountingAudioSession>();
  std::vector<foundation::Override> all = screenOverrides();
  all.push_back(audioSessionPortProvider.overrideWithValue(std::shared_ptr<AudioSessionPort>(session)));
  container = std::make_unique<foundation::ProviderContainer>(std::move(all));
  ChatScreen* screen = show({.chatId = 1});
  EXPECT_EQ(session->configured, QList<AudioSessionMode>{AudioSessionMode::playAndRecord});
  EXPECT_EQ(session->activations, 0) << "warmed up, not taken";

  auto chat = container->read(chatControllerProvider(ChatKey{1, std::nullopt}).notifier());
  foundation::testing::runTask(
      chat->sendImage(QString(), {PendingImage{.bytes = "jpeg", .path = u"/p/a.jpg"_s}}));
  settleScreen();
  const QString localId =
      container->read(chatControllerProvider(ChatKey{1, std::nullopt})).messages[0].localId;
  EXPECT_EQ(screen->shownUploadProgress(localId), std::nullopt) << "queued, nothing in flight yet";

  container->read(sendUploadKeysProvider)->registerKeys(localId, {u"upload-1"_s});
  settleScreen();
  EXPECT_EQ(screen->shownUploadProgress(localId), 0.0) << "an upload not started yet counts as 0";
  container->read(compressingSendProvider)->setState(localId);
  container->read(videoCompressionProvider)->update(0.4);
  settleScreen();
  EXPECT_EQ(screen->shownUploadProgress(localId), 0.4);
  container->read(compressingSendProvider)->end(localId);
  container->read(sendUploadKeysProvider)->clear(localId);
  settleScreen();
  EXPECT_EQ(screen->shownUploadProgress(localId), std::nullopt);
}

// A screen reader hears every control of the chat with its role and name, the messages as the list's rows
// read out, and the composer as a text field named after its hint.
TEST_F(ChatScreenTest, AScreenReaderReadsTheChatsControlsByRoleAndNameAndItsMessagesAsRows) {
  serveHistory({msg(12, 3, kPeer, "See you at seven"), msg(11, 2, kMe, "Are we meeting?")});
  ChatScreen* screen = show({.chatId = 1});
  EXPECT_EQ(badlyReadControls(screen), QStringList())
      << "controls read as a nameless panel or without a name";
  const QList<AccessibleNode> tree = accessibleTree(screen);
  int buttons = 0;
  for (const AccessibleNode& node : tree) buttons += node.role == QAccessible::Button && !node.name.isEmpty();
  EXPECT_GE(buttons, 2) << "the header's and the composer's buttons";
  bool composer = false;
  for (const AccessibleNode& node : tree)
    composer |= node.role == QAccessible::EditableText && !node.name.isEmpty();
  EXPECT_TRUE(composer) << "the composer is a named text field";
  const QStringList rows = childNamesOf(screen, u"message-list-view"_s);
  EXPECT_TRUE(rows.join(u'|').contains(u"See you at seven"_s)) << rows.join(u'|').toStdString();
  EXPECT_TRUE(rows.join(u'|').contains(u"Are we meeting?"_s)) << rows.join(u'|').toStdString();
}

// A chat opened with an unread message it had not stored: the server's first page brings it, and it is read
// where the keyboard lands, not said again as if it had just come; one that comes after is said.
TEST_F(ChatScreenTest, OpeningAChatSaysNoneOfItsUnreadAsNewButWhatComesAfter) {
  serveHistory({msg(12, 3, kPeer, "See you at seven"), msg(11, 2, kMe, "Are we meeting?")});
  show({.chatId = 1});
  delete screen_;
  screen_ = nullptr;
  settleScreen();
  serveHistory({msg(13, 4, kPeer, "Bring the songbooks"), msg(12, 3, kPeer, "See you at seven"),
                msg(11, 2, kMe, "Are we meeting?")});
  QApplication::setActiveWindow(&window_);
  AccessibleEventRecorder heard;
  show({.chatId = 1, .unreadCount = 1});
  ASSERT_TRUE(childNamesOf(screen_, u"message-list-view"_s).join(u'|').contains(u"Bring the songbooks"_s))
      << "the unread message is not shown";
  EXPECT_EQ(heard.names(QAccessible::Alert), QStringList()) << "the chat's unread said as it opens";

  publish(
      R"({"event":"message.created","id":14,"chatId":1,"senderId":8,"type":"TEXT","content":"On my way"})");
  settleScreen();
  const QStringList said = heard.names(QAccessible::Alert);
  EXPECT_EQ(said.size(), 1) << said.join(u", "_s).toStdString();
  EXPECT_TRUE(said.join(u'|').contains(u"On my way"_s)) << "a message after the opening is said";
}

TEST_F(ChatScreenTest, TheSubtitleFollowsTheChatsSyncStatus) {
  ChatScreen* screen = show({.chatId = 1});
  struct Case {
    SyncStatus messages;
    SyncStatus meta;
    QString subtitle;
  };
  const std::vector<Case> cases = {
      {SyncStatus::offlineStatus(nullptr), SyncStatus::idleStatus(), u"Connecting…"_s},
      {SyncStatus::idleStatus(), SyncStatus::offlineStatus(nullptr), u"Connecting…"_s},
      {SyncStatus::syncingStatus(), SyncStatus::idleStatus(), u"Updating…"_s},
      {SyncStatus::idleStatus(), SyncStatus::idleStatus(), u"last seen recently"_s},
  };
  for (const Case& c : cases) {
    setSync(SyncDomain::messages(1), c.messages);
    setSync(SyncDomain::chatMeta(1), c.meta);
    EXPECT_EQ(screen->shownSubtitle(), c.subtitle);
  }
}

TEST_F(ChatScreenTest, TheOpenersTextIsSentOnceAfterTheFirstLoadEvenWhenItReloads) {
  show({.chatId = 1, .initialMessage = u"Hello from the share sheet"_s});
  const auto texts = [this] {
    int n = 0;
    for (const ChatMessage& m : stateOf({1, std::nullopt}).messages) {
      const auto* text = std::get_if<TextContent>(&m.content);
      n += text && text->text == u"Hello from the share sheet"_s;
    }
    return n;
  };
  EXPECT_EQ(texts(), 1);
  auto reload = container->read(chatControllerProvider(ChatKey{1, std::nullopt}).notifier())->reload();
  settleScreen();
  EXPECT_EQ(texts(), 1);
}

// F5 refreshes the chat in front wherever the focus is in it, and not the chats list, which takes an F5 that
// no screen took (as the window passes it on): the chat asks for its newest page again, the list's refresh
// does not run.
TEST_F(ChatScreenTest, F5RefreshesTheOpenChatAndNotTheChatsList) {
  auto* list = new PullToRefresh(&window_);
  list->setBody(new QWidget);
  list->setGeometry(0, 0, 10, 10);
  list->setShortcutScope(&window_);
  int listRefreshes = 0;
  list->setOnRefresh(PullToRefresh::atOnce([&listRefreshes] { ++listRefreshes; }));
  ChatScreen* screen = show({.chatId = 1});
  auto* field = screen->findChild<QWidget*>(u"composer-field"_s);
  ASSERT_NE(field, nullptr);
  field->setFocus();
  const int before = count(kHistory);

  QTest::keyClick(field, Qt::Key_F5);
  settleScreen();
  EXPECT_EQ(count(kHistory), before + 1) << "the chat asked for its newest page again";
  EXPECT_EQ(listRefreshes, 0) << "the chats list behind it refreshed instead";
}

// Pulling the chat's list does not refresh it, as pulling another list would: at the list's top the member is
// paging back through the history. A touch screen's drag that comes up to the list's pull is the one a
// refresh would take.
TEST_F(ChatScreenTest, APullOnTheChatsListDoesNotRefreshIt) {
  ChatScreen* screen = show({.chatId = 1});
  auto* pull = screen->findChild<PullToRefresh*>(u"chat-refresh"_s);
  ASSERT_NE(pull, nullptr);
  const int before = count(kHistory);
  const QPointingDevice touch(u"touch"_s, 7, QInputDevice::DeviceType::TouchScreen,
                              QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 1, 0);
  QWidget* list = screen->messageList();
  const auto send = [&](QEvent::Type type, int y, Qt::MouseButtons buttons) {
    const QPointF at(200, y);
    QMouseEvent event(type, at, list->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier, &touch);
    QApplication::sendEvent(list, &event);
  };
  send(QEvent::MouseButtonPress, 140, Qt::LeftButton);
  for (int y = 140; y <= 540; y += 20) send(QEvent::MouseMove, y, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, 540, Qt::NoButton);
  settleScreen();
  EXPECT_FALSE(pull->isRefreshing()) << "the pull refreshed the chat";
  EXPECT_EQ(count(kHistory), before) << "the pull asked for the chat's newest page again";
}

// At the top of the chat a wheel turned up, by a notch or a touchpad's stroke, pages back through the
// history (the older page is asked for) and starts no refresh; F5 refreshes, asking for the newest page again.
// The chat's rows are of fractional heights, so its top falls between two pixels.
TEST_F(ChatScreenTest, AWheelAtTheTopOfTheChatPagesBackWhileF5RefreshesIt) {
  int newestAsked = 0;
  QStringList cursors;  // of the older pages asked
  // Pages of 20, each older than the message its cursor names, with more behind them.
  routes[kHistory] = [&](const foundation::TransportRequest& r) {
    const QString cursor = QUrlQuery(r.url).queryItemValue(u"cursor"_s);
    if (cursor.isEmpty())
      ++newestAsked;
    else
      cursors.append(cursor);
    const qint64 below = cursor.isEmpty() ? 1001 : cursor.toLongLong();
    std::vector<foundation::Json> page;
    for (qint64 id = below - 1; id >= below - 20; --id)
      page.push_back(msg(id, int(id % 600), id % 2 ? kPeer : kMe, "a line\nand a second one"));
    const std::string next = std::to_string(below - 20);
    return ok(historyPage(page, true, next.c_str()));
  };
  ChatScreen* screen = show({.chatId = 1});
  auto* pull = screen->findChild<PullToRefresh*>(u"chat-refresh"_s);
  ASSERT_NE(pull, nullptr);
  VirtualListView* view = screen->messageList()->view();
  QScrollBar* bar = view->verticalScrollBar();
  struct Case {
    const char* what;
    QList<Qt::ScrollPhase> phases;  // none: a wheel's notch
  };
  const Case cases[] = {
      {"a wheel's notch", {}},
      {"a touchpad's stroke", {Qt::ScrollBegin, Qt::ScrollUpdate, Qt::ScrollUpdate, Qt::ScrollEnd}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view->jumpToOffset(view->maxScrollOffset());
    settleScreen();
    EXPECT_EQ(bar->value(), bar->minimum()) << "at the chat's top its scroll bar stands at " << bar->value()
                                            << " of " << bar->minimum() << ".." << bar->maximum();
    const qsizetype asked = cursors.size();
    const int refreshes = newestAsked;
    const QPointF at = QRectF(view->viewport()->rect()).center();
    const auto send = [&](Qt::ScrollPhase phase, QPoint pixels, QPoint angle) {
      QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier,
                        phase, false);
      QApplication::sendEvent(view->viewport(), &wheel);
    };
    if (c.phases.isEmpty()) send(Qt::NoScrollPhase, {}, {0, 120});
    for (const Qt::ScrollPhase phase : c.phases) {
      const bool moving = phase == Qt::ScrollUpdate;
      send(phase, moving ? QPoint(0, 40) : QPoint(), moving ? QPoint(0, 120) : QPoint());
    }
    settleScreen();
    EXPECT_EQ(cursors.size(), asked + 1) << "the wheel at the top asked for no older page";
    EXPECT_FALSE(pull->isRefreshing()) << "the wheel refreshed the chat";
    EXPECT_EQ(newestAsked, refreshes) << "the wheel asked for the newest page again";
  }
  const int refreshes = newestAsked;
  QTest::keyClick(view, Qt::Key_F5);
  settleScreen();
  EXPECT_EQ(newestAsked, refreshes + 1) << "F5 asked for no newest page";
}

TEST_F(ChatScreenTest, AThreadNeverShowsTheSearchBarNorTheSearchButton) {
  container = std::make_unique<foundation::ProviderContainer>(screenOverrides());
  open();  // the chat itself, with its search open
  container->read(chatSearchControllerProvider(1).notifier())->open();
  settle();
  ChatScreen* thread = show({.chatId = 1, .threadRootId = 500, .threadSubtitle = u"News"_s});
  EXPECT_FALSE(thread->isSearchShown());
  EXPECT_FALSE(thread->searchBar()->isVisible());
  EXPECT_TRUE(thread->appBar()->isVisible());
  EXPECT_EQ(thread->findChild<QWidget*>(u"chat-app-bar-search"_s), nullptr);
  EXPECT_EQ(thread->header().title, u"Comments"_s);
  EXPECT_EQ(thread->listTopInset(), ChatScreen::kTopBarHeight);
}

// The bar's actions come once the chat has loaded, long after the screen was built: Tab meets Search in the
// bar, where it is drawn, before the messages and the composer, not after the composer's last control.
TEST_F(ChatScreenTest, TheBarsSearchIsWalkedInTheBarBeforeTheComposer) {
  ChatScreen* screen = show({.chatId = 1});
  QApplication::setActiveWindow(&window_);
  ASSERT_NE(screen->findChild<QWidget*>(u"chat-app-bar-search"_s), nullptr);
  QWidget* back = screen->findChild<QWidget*>(u"chat-app-bar-back"_s);
  ASSERT_NE(back, nullptr);
  const QStringList walked = foundation::testing::tabWalk(back);
  const QStringList drawn{u"chat-app-bar-title"_s, u"chat-app-bar-search"_s, u"composer-field"_s};
  EXPECT_EQ(foundation::testing::walkedAmong(walked, drawn), drawn)
      << "from Back, Tab went " << walked.join(u" → "_s).toStdString();
}

// The bar is drawn over the messages and the composer under them: Tab walks the bar from Back to the avatar,
// then the messages, then the composer, never the messages before the bar.
TEST_F(ChatScreenTest, TheBarIsWalkedBeforeTheMessagesAndTheMessagesBeforeTheComposer) {
  ChatScreen* screen = show({.chatId = 1});
  QApplication::setActiveWindow(&window_);
  ASSERT_NE(screen->findChild<QWidget*>(u"chat-app-bar-search"_s), nullptr);
  QWidget* back = screen->findChild<QWidget*>(u"chat-app-bar-back"_s);
  ASSERT_NE(back, nullptr);
  const QStringList walked = foundation::testing::tabWalk(back);
  const QStringList drawn{u"chat-app-bar-title"_s, u"chat-app-bar-search"_s, u"chat-app-bar-trailing"_s,
                          u"message-list-view"_s, u"composer-field"_s};
  EXPECT_EQ(foundation::testing::walkedAmong(walked, drawn), drawn)
      << "from Back, Tab went " << walked.join(u" → "_s).toStdString();
}

TEST_F(ChatScreenTest, PinsShowUnderTheBarAndGiveWayToSearch) {
  routes[u"GET /api/v1/chats/1/pins"_s] = [](auto&) { return ok(envelope(screenPinsReply({10, 20, 30}))); };
  ChatScreen* screen = show({.chatId = 1});
  ASSERT_TRUE(screen->isPinnedBannerShown());
  EXPECT_EQ(screen->pinnedBanner()->model().title, u"Pinned 3 of 3"_s);
  EXPECT_EQ(screen->listTopInset(), ChatScreen::kTopBarHeight + 52);
  for (int tap = 0; tap < 4; ++tap) screen->onPinnedBannerTap();
  QList<qint64> jumped;
  for (const MessageJumpTarget& t : screen->jumpsRequested()) jumped.append(t.messageId);
  EXPECT_EQ(jumped, (QList<qint64>{30, 20, 10, 30}));

  auto* searchButton = screen->findChild<QWidget*>(u"chat-app-bar-search"_s);
  ASSERT_NE(searchButton, nullptr);
  screen->openSearch();
  settleScreen();
  EXPECT_TRUE(screen->isSearchShown());
  EXPECT_FALSE(screen->isPinnedBannerShown());
  EXPECT_EQ(screen->listTopInset(), ChatScreen::kSearchBarHeight);
  screen->closeSearch();
  settleScreen();
  EXPECT_FALSE(screen->isSearchShown());
  EXPECT_TRUE(screen->isPinnedBannerShown());
}

TEST_F(ChatScreenTest, LeavingWhileEditingKeepsTheTextFromBeforeTheEditAsTheDraft) {
  serveHistory({msg(10, 1, kMe, "the old words")});
  ChatScreen* screen = show({.chatId = 1});
  ChatComposeBar* bar = screen->composeBar();
  ASSERT_NE(bar, nullptr);
  bar->text()->setText(u"my own words"_s);
  settleScreen();
  container->read(chatControllerProvider(ChatKey{1, std::nullopt}).notifier())
      ->startEditing(stateOf({1, std::nullopt}).messages.front());
  settleScreen();
  ASSERT_TRUE(bar->isEditing());
  EXPECT_EQ(bar->text()->text(), u"the old words"_s);
  delete screen_;
  screen_ = nullptr;
  settleScreen();
  auto drafts = container->read(chatDraftStoreProvider);
  settleDatabase(*db);
  EXPECT_EQ(foundation::testing::runAsync([drafts]() { return drafts->read(1); }),
            std::optional(u"my own words"_s));
}

TEST_F(ChatScreenTest, DraggedFilesAreHighlightedOnlyWhereTheyCanBePosted) {
  serveHistory({msg(10, 1, kMe, "the old words")});
  ChatScreen* screen = show({.chatId = 1});
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(u"/tmp/order.pdf"_s)});
  QMimeData text;
  text.setText(u"not a file"_s);
  const auto enter = [&](const QMimeData& mime) {
    QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(screen, &event);
    const bool shown = screen->isDropHighlightShown();
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(screen, &leave);
    return shown;
  };
  EXPECT_TRUE(enter(files));
  EXPECT_FALSE(screen->isDropHighlightShown()) << "leaving takes the highlight away";
  EXPECT_FALSE(enter(text));
  container->read(chatControllerProvider(ChatKey{1, std::nullopt}).notifier())
      ->startEditing(stateOf({1, std::nullopt}).messages.front());
  settleScreen();
  EXPECT_FALSE(enter(files)) << "nothing is attached to a message being edited";
}

TEST_F(ChatScreenTest, SearchJumpsToEachNewMatchOnceAndAgainAfterReopening) {
  // Pages of two matches: 100 and 99, then 98 and 97 (answered 100 ms later), then nothing more.
  routes[u"GET /api/v1/chats/1/messages/search"_s] = [](const foundation::TransportRequest& r) {
    const bool second = QUrlQuery(r.url).queryItemValue(u"cursor"_s) == u"p2"_s;
    foundation::Json hits = foundation::Json::array();
    for (qint64 id : second ? std::vector<qint64>{98, 97} : std::vector<qint64>{100, 99}) {
      hits.push_back({{"messageId", id},
                      {"chatId", 1},
                      {"sentAt", "2026-03-01T09:00:00.000Z"},
                      {"headline", "<mark>Easter</mark>"},
                      {"messageType", "TEXT"}});
    }
    foundation::Json more =
        second ? foundation::Json{{"hasMore", false}} : foundation::Json{{"hasMore", true}, {"cursor", "p2"}};
    return foundation::FakeReply(ok(paged(hits, more))).withResponseDelay(std::chrono::milliseconds(100));
  };
  ChatScreen* screen = show({.chatId = 1});
  auto search = container->read(chatSearchControllerProvider(1).notifier());
  const auto jumped = [screen] {
    QList<qint64> ids;
    for (const MessageJumpTarget& t : screen->jumpsRequested()) ids.append(t.messageId);
    return ids;
  };
  const auto step = [this](foundation::Duration d) {
    advance(d);
    settleScreen();
  };
  screen->openSearch();
  search->setQuery(u"Easter"_s);
  step(ChatSearchController::kDebounce + std::chrono::milliseconds(100));
  EXPECT_EQ(jumped(), QList<qint64>{100});
  search->older();
  step(std::chrono::milliseconds(0));
  search->older();  // past the loaded ones: the current match stays while the next page loads
  step(std::chrono::milliseconds(50));
  EXPECT_TRUE(container->read(chatSearchControllerProvider(1)).isLoading);
  EXPECT_EQ(jumped(), (QList<qint64>{100, 99})) << "the same match does not jump again";
  step(std::chrono::milliseconds(100));
  EXPECT_EQ(jumped(), (QList<qint64>{100, 99, 98}));
  screen->closeSearch();
  screen->openSearch();
  search->setQuery(u"Easter"_s);
  step(ChatSearchController::kDebounce + std::chrono::milliseconds(100));
  EXPECT_EQ(jumped(), (QList<qint64>{100, 99, 98, 100})) << "a new search jumps again";
}

// A drag over a bubble selects its text, and Ctrl+C puts that text on the clipboard with its lines as written.
TEST_F(ChatScreenTest, CtrlCCopiesTheTextSelectedInABubble) {
  auto clipboard = std::make_shared<foundation::FakeClipboard>();
  std::vector<foundation::Override> all = screenOverrides();
  all.push_back(clipboardProvider.overrideWithValue(std::shared_ptr<foundation::Clipboard>(clipboard)));
  container = std::make_unique<foundation::ProviderContainer>(std::move(all));
  serveHistory({msg(10, 1, kPeer, "Bring cups\r\nand a kettle")});
  ChatScreen* screen = show({.chatId = 1});
  auto* view = screen->findChild<VirtualListView*>(u"message-list-view"_s);
  ASSERT_NE(view, nullptr);
  std::optional<QRectF> row;
  for (const QString& key : view->visibleKeys()) {
    if (key.startsWith(u"msg-"_s)) row = view->rowRect(key);
  }
  ASSERT_TRUE(row.has_value());
  QWidget* viewport = view->viewport();
  const QPoint from = row->topLeft().toPoint() + QPoint(1, 1);
  const QPoint to = row->bottomRight().toPoint() - QPoint(2, 2);
  QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), viewport->mapToGlobal(QPointF(to)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
  ASSERT_TRUE(view->hasFocus());
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  settleScreen();
  EXPECT_EQ(clipboard->text, std::optional(u"Bring cups\nand a kettle"_s));
}

}  // namespace
}  // namespace halvoren::testing
