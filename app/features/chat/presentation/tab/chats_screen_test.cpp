#include "app/features/chat/presentation/tab/chats_screen.h"

#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/shown_label_texts.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/ui/testing/focus_trail_testing.h"
#include "app/features/chat/application/folder_state/chat_folder_top_up.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/presentation/archive/chat_archive_screen.h"
#include "app/features/chat/presentation/forward/chat_target_contact_row.h"
#include "app/features/chat/presentation/forward/chat_target_contacts_section.h"
#include "app/features/chat/presentation/list_rows/chat_list_rows.h"
#include "app/features/chat/presentation/list_rows/chat_list_rows_view.h"
#include "app/features/chat/presentation/tab/chat_master_detail_pane.h"
#include "app/features/chat/presentation/tab/chat_pane_routes.h"
#include "app/features/chat/presentation/tab/chats_tab_entry_row.h"
#include "app/features/chat/presentation/tab/chats_tab_test_support.h"

#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include "foundation/testing/tab_walk.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::chatsTabRow;

class ChatsScreenTest : public testing::ChatsTabTestBase {
 protected:
  ChatsScreenTest() { extraOverrides.push_back(chatPaneRoutesProvider.overrideWith(buildChatPaneRoutes)); }
};

// A contact without a chat yet, whom a search for "петр" offers.
Contact petrIvanov() {
  Contact petr;
  petr.id = 501;
  petr.userId = 11;
  petr.firstName = u"Пётр"_s;
  petr.lastName = u"Иванов"_s;
  return petr;
}

// How many pixels of `box` in the widget's picture differ clearly from its first one: text, a ring or an
// avatar painted over the background.
int paintedPixels(QWidget* widget, QRect box = {}) {
  const QImage shot = widget->grab(box.isNull() ? widget->rect() : box).toImage();
  const QColor ground = shot.pixelColor(0, 0);
  int painted = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      painted += std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                     std::abs(c.blue() - ground.blue()) >
                 60;
    }
  }
  return painted;
}

// A signed-in start with the chats cached: the pane's first frame paints the rows, and none of the tab's
// other states (loading, error, empty, the contacts a search offers, the ring of a folder that tops up) has
// been made yet.
TEST_F(ChatsScreenTest, AStartWithCachedChatsPaintsTheRowsAndMakesNoOtherState) {
  setRows({chatsTabRow(1, u"Choir"_s), chatsTabRow(2, u"Youth group"_s)});
  auto* pane = new ChatMasterDetailPane(c(), &window);
  pane->resize(window.size());
  window.show();
  settle();

  ChatListRowsView* rows = pane->chats()->rowsView();
  ASSERT_TRUE(rows->isVisibleTo(&window));
  for (const QString& key : {u"chat-row-1"_s, u"chat-row-2"_s}) {
    const std::optional<QRectF> box = rows->listView()->rowRect(key);
    ASSERT_TRUE(box) << key.toStdString() << " is not laid out in view";
    EXPECT_GT(paintedPixels(rows->listView()->viewport(), box->toAlignedRect()), 100)
        << key.toStdString() << " is not painted";
  }
  QStringList made;
  for (const QString& key : {u"chats-loading"_s, u"chats-error"_s, u"chats-retry"_s,
                             u"chats-folder-topping-up"_s, u"chats-contacts-header"_s}) {
    if (pane->findChild<QWidget*>(key)) made << key;
  }
  if (!pane->findChildren<ChatTargetContactsSection*>().isEmpty()) made << u"the contacts section"_s;
  for (const Spinner* ring : pane->findChildren<Spinner*>())
    made << u"a ring in "_s + ring->parentWidget()->objectName();
  EXPECT_EQ(made, QStringList()) << "made before they are shown: " << made.join(u", "_s).toStdString();
  EXPECT_EQ(pane->chats()->body()->count(), 1) << "the list is the only page of the tab's body";
}

// Each state the list can enter still shows when it is entered, though none was made with the screen: its
// widget is on screen and painted, with its texts, it reads to a screen reader with no control left nameless,
// and the error's Retry keeps its place in the Tab order, before a control the window made after the tab.
TEST_F(ChatsScreenTest, EachOtherStateShowsWhenItIsEntered) {
  const Contact petr = petrIvanov();
  struct Case {
    const char* what;
    std::function<void()> enter;  // what comes to the tab; none for a search
    QString query;                // typed into the search
    QString shown;                // the state's widget
    QStringList texts;            // what it shows or reads as
    bool ring = false;            // it turns a ring
  };
  using Rows = foundation::AsyncValue<ChatRows>;
  const auto listIs = [this](Rows rows) {
    return [this, rows] { c().read(testing::chatsTabTestRowsProvider.notifier())->set(rows); };
  };
  const std::vector<Case> cases = {
      {"loading", listIs(Rows::loading()), {}, u"chats-loading"_s, {}, true},
      {"an error",
       listIs(Rows::error(
           std::make_exception_ptr(ChatException(ChatErrorReason::unknown, u"The server is resting"_s)))),
       {},
       u"chats-error"_s,
       {u"The server is resting"_s}},
      {"no chats", listIs(Rows::data({})), {}, u"chats-empty"_s, {u"No chats yet"_s}},
      {"nothing found", {}, u"zzz"_s, u"chats-nothing-found"_s, {u"Nothing found"_s}},
      {"the contacts a search offers", {}, u"петр"_s, u"chats-contact-11"_s, {u"Пётр Иванов"_s}},
      {"a folder that tops up",
       [this] { c().read(chatFolderTopUpProvider.notifier())->set(ChatFolderTopUpStatus::running); },
       {},
       u"chats-folder-topping-up"_s,
       {u"Looking further…"_s},
       true},
  };
  for (const Case& state : cases) {
    SCOPED_TRACE(state.what);
    qDeleteAll(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    settle();
    container.reset();
    contacts = {petr};
    refreshes = 0;
    setRows({chatsTabRow(1, u"Choir"_s)});
    auto* screen = new ChatsScreen(c(), &window);
    screen->resize(400, 800);
    auto* elsewhere = new QPushButton(u"Elsewhere"_s, &window);
    elsewhere->setGeometry(500, 0, 100, 40);
    window.show();
    screen->show();  // the window is shown already from the case before
    elsewhere->show();
    settle();

    if (state.enter) state.enter();
    if (!state.query.isEmpty()) {
      screen->search().activate();
      screen->search().textController().setText(state.query);
    }
    settle();
    const QPointer<QWidget> shown = find(state.shown);
    ASSERT_NE(shown, nullptr) << state.shown.toStdString() << " was not made";
    EXPECT_TRUE(shown->isVisibleTo(&window));
    const QRect onScreen(shown->mapTo(screen, QPoint()), shown->size());
    EXPECT_TRUE(!onScreen.isEmpty() && screen->rect().contains(onScreen)) << "on the screen";
    EXPECT_GT(paintedPixels(shown), 20) << "painted";
    // What its labels show, and what it reads as (a row painted whole reads its name).
    QStringList texts = shownLabelTexts(shown);
    if (QAccessibleInterface* read = QAccessible::queryAccessibleInterface(shown))
      texts << read->text(QAccessible::Name);
    for (const QString& text : state.texts)
      EXPECT_TRUE(texts.contains(text)) << texts.join(u'|').toStdString();
    if (state.ring) {
      const QList<Spinner*> rings = shown->findChildren<Spinner*>();
      EXPECT_TRUE(!rings.isEmpty() && rings.first()->isVisibleTo(&window)) << "the ring turns";
    }
    EXPECT_EQ(testing::badlyReadControls(shown), QStringList());

    if (state.shown == u"chats-error"_s) {
      auto* retry = find<KitTextButton>(u"chats-retry"_s);
      ASSERT_NE(retry, nullptr);
      EXPECT_TRUE(retry->isVisibleTo(&window));
      EXPECT_EQ(retry->text(), u"Retry"_s);
      const QList<QWidget*> stops = tabStopsIn(&window);
      EXPECT_TRUE(stops.contains(retry) && stops.indexOf(retry) < stops.indexOf(elsewhere))
          << "Tab reaches Retry with the rest of the tab";
      retry->tap();
      settle();
      EXPECT_EQ(refreshes, 1) << "Retry loads the chats again";
    }

    // The chats come back: the state gives way to the rows.
    screen->search().cancel();
    c().read(chatFolderTopUpProvider.notifier())->set(ChatFolderTopUpStatus::idle);
    setRows({chatsTabRow(1, u"Choir"_s)});
    EXPECT_TRUE(screen->rowsView()->isVisibleTo(&window));
    EXPECT_TRUE(!shown || !shown->isVisibleTo(&window)) << "the state is left";
  }
}

TEST_F(ChatsScreenTest, AGuestGetsNoNewChatButtonAndTheRowOfThePaneIsSelected) {
  setRows({chatsTabRow(1), chatsTabRow(2)});
  auto* pane = new ChatMasterDetailPane(c(), &window);
  pane->resize(window.size());
  HomePaneInputs inputs;
  inputs.active = true;
  inputs.canStartChats = false;
  pane->applyInputs(inputs);
  window.show();
  settle();
  auto* newChat = find(u"chats-new-chat"_s);
  ASSERT_NE(newChat, nullptr);
  EXPECT_FALSE(newChat->isVisibleTo(&window));

  pane->chats()->openChat(chatsTabRow(2));
  settle();
  EXPECT_EQ(pane->paneKey(), u"chat-pane-2"_s) << "a tapped row replaces the right side";
  EXPECT_EQ(router->location(), u"/home"_s) << "no route is pushed";
}

TEST_F(ChatsScreenTest, TheArchiveEntryOpensTheArchiveBesideTheList) {
  archivedCount = 2;
  setRows({chatsTabRow(1)});
  extraOverrides.push_back(archivedChatsViewProvider.overrideWithValue(
      foundation::AsyncValue<QList<ChatListItem>>::data({chatsTabRow(8)})));
  container.reset();
  setRows({chatsTabRow(1)});
  auto* pane = new ChatMasterDetailPane(c(), &window);
  pane->resize(window.size());
  window.show();
  pane->select(ChatArgs{.chatId = 1});
  settle();
  auto* entry = find<TapTarget>(u"chats-archive-entry"_s);
  ASSERT_NE(entry, nullptr);
  entry->tap();
  settle();
  EXPECT_NE(qobject_cast<ChatArchiveScreen*>(pane->detailHost()->topPage()), nullptr);
  EXPECT_EQ(router->location(), u"/home"_s);

  // Opening an archived chat selects it in the pane, which starts a fresh navigator without the archive.
  pane->select(ChatArgs{.chatId = 8});
  settle();
  EXPECT_EQ(pane->detailHost()->pageCount(), 1);
}

// The rows over the list (acquaintance requests, the archive) come with the list's answer, after the chat
// beside the list was built: Tab meets them where they are drawn, over the list, and not after the chat. A
// count that changes builds them again with the keyboard on one: it stays on that row, heard once.
TEST_F(ChatsScreenTest, TheRowsOverTheListComeBeforeTheChatBesideItAndKeepTheKeyboard) {
  archivedCount = 2;
  int requests = 1;
  extraOverrides.push_back(
      chatsTabIntroRequestsCountProvider.overrideWith([&requests](foundation::Ref&) { return requests; }));
  auto* pane = new ChatMasterDetailPane(c(), &window);
  pane->resize(window.size());
  HomePaneInputs inputs;
  inputs.active = true;
  pane->applyInputs(inputs);
  window.show();
  pane->select(ChatArgs{.chatId = 1});
  settle();
  auto* composer = new QPushButton(u"Message"_s, pane->detailHost());
  composer->setObjectName(u"chat-composer-beside"_s);
  composer->show();
  ASSERT_TRUE(composer->isVisible()) << "the chat shows beside the list";
  setRows({chatsTabRow(1), chatsTabRow(2)});
  ASSERT_NE(find<QWidget>(u"chats-intro-requests-entry"_s), nullptr);

  const QStringList drawn{u"chats-intro-requests-entry"_s, u"chats-archive-entry"_s,
                          u"chat-composer-beside"_s};
  QWidget* search = focusTargetNamed(&window, u"chat-row-header-search"_s);
  ASSERT_NE(search, nullptr);
  QApplication::setActiveWindow(&window);
  const QStringList walked = foundation::testing::tabWalk(search);
  EXPECT_EQ(foundation::testing::walkedAmong(walked, drawn), drawn)
      << "Tab went " << walked.join(u" → "_s).toStdString();

  QWidget* requestsRow = find<QWidget>(u"chats-intro-requests-entry"_s);
  requestsRow->setFocus(Qt::TabFocusReason);
  const testing::FocusTrail trail;
  requests = 2;
  c().invalidate(chatsTabIntroRequestsCountProvider);
  setRows({chatsTabRow(1), chatsTabRow(2), chatsTabRow(3)});
  QWidget* focused = QApplication::focusWidget();
  EXPECT_EQ(foundation::testing::tabStopKey(focused), u"chats-intro-requests-entry"_s)
      << "the count changed under the keyboard; heard " << trail.heard().join(u" | "_s).toStdString();
  EXPECT_NE(focused, requestsRow) << "the row was built again with its count";
  EXPECT_LE(trail.heard().size(), 1) << trail.heard().join(u" | "_s).toStdString();
}

// The scope filter is named by what it shows: its press, once the list follows it, renames the button the
// keyboard is on (which a reader says), and the list rebuilt after leaves the name; pressed back, it is
// renamed back.
TEST_F(ChatsScreenTest, TheScopeFilterIsRenamedOnceByTheChoiceItsPressMakes) {
  scopeFilterAvailable = true;
  setRows({chatsTabRow(1), chatsTabRow(2)});
  auto* screen = new ChatsScreen(c(), &window);
  screen->resize(window.size());
  window.show();
  QApplication::setActiveWindow(&window);
  auto* filter = find<TapTarget>(u"chats-scope-filter"_s);
  ASSERT_NE(filter, nullptr);
  filter->setFocus(Qt::TabFocusReason);
  settle();
  const QString all = u"Filter: chats from all spaces are shown"_s;
  const QString mine = u"Filter: only this space's chats are shown"_s;
  ASSERT_EQ(QAccessible::queryAccessibleInterface(filter)->text(QAccessible::Name), all);
  const struct {
    ListScope next;
    QString name;
  } presses[] = {{ListScope::activeWorkspace, mine}, {ListScope::all, all}};
  for (const auto& press : presses) {
    SCOPED_TRACE(press.name.toStdString());
    QTest::keyClick(filter, Qt::Key_Space);
    settle();
    ASSERT_EQ(chosenScopes.value(chosenScopes.size() - 1), press.next);
    scope = press.next;
    c().invalidate(chatsScopeProvider);
    settle();
    for (int i = 3; i < 6; ++i) setRows({chatsTabRow(1), chatsTabRow(2), chatsTabRow(i)});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(filter)->text(QAccessible::Name), press.name);
    EXPECT_EQ(QApplication::focusWidget(), filter) << "the keyboard stays on the filter";
  }
}

// Typing a name offers the people without a chat yet, under the chats; a tap starts the chat with them.
TEST_F(ChatsScreenTest, TheSearchOffersContactsWithoutAChatAndATapOpensTheirDraftChat) {
  const Contact petr = petrIvanov();
  Contact anna;
  anna.id = 502;
  anna.userId = 12;
  anna.firstName = u"Анна"_s;
  contacts = {petr, anna};
  setRows({chatsTabRow(1, u"Петровский хор"_s)});
  auto* screen = new ChatsScreen(c(), &window);
  screen->resize(400, 800);
  window.show();
  settle();
  EXPECT_EQ(find(u"chats-contact-11"_s), nullptr) << "no contacts while nothing is typed";

  screen->search().activate();
  screen->search().textController().setText(u"петр"_s);
  settle();
  ASSERT_EQ(screen->view().contacts.size(), 1);
  auto* row = find<ChatTargetContactRow>(u"chats-contact-11"_s);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->isVisibleTo(&window));
  const QRect onScreen(row->mapTo(screen, QPoint()), row->size());
  EXPECT_TRUE(screen->rect().contains(onScreen)) << "the row is given room under the chats";
  EXPECT_EQ(find(u"chats-contact-12"_s), nullptr);
  ASSERT_NE(find(u"chats-contacts-header"_s), nullptr);
  EXPECT_TRUE(screen->rowsView()->isVisibleTo(&window)) << "the chat the query finds stays above";

  row->tap();
  settle();
  const QString location = router->location();
  EXPECT_TRUE(location == u"/chat/draft"_s || location.contains(u"chatDraft"_s)) << location.toStdString();
}

// A screen reader hears the chats as the list "Chats" whose rows read their chats, and the contacts offered
// under them by their names, with no control left nameless.
TEST_F(ChatsScreenTest, AScreenReaderHearsTheChatsListAndTheOfferedContactsByName) {
  const Contact petr = petrIvanov();
  contacts = {petr};
  setRows({chatsTabRow(1, u"Петровский хор"_s), chatsTabRow(2, u"Youth group"_s)});
  auto* screen = new ChatsScreen(c(), &window);
  screen->resize(400, 800);
  window.show();
  settle();
  const QList<testing::AccessibleNode> tree = testing::accessibleTree(screen);
  EXPECT_TRUE(testing::hasNode(tree, QAccessible::List, u"Chats"_s)) << "the chats list is named";
  QStringList rowNames;
  for (const testing::AccessibleNode& node : tree)
    if (node.role == QAccessible::ListItem) rowNames.append(node.name);
  const QString rows = rowNames.join(u'|');
  EXPECT_TRUE(rows.contains(u"Петровский хор"_s)) << rows.toStdString();
  EXPECT_TRUE(rows.contains(u"Youth group"_s)) << rows.toStdString();

  screen->search().activate();
  screen->search().textController().setText(u"петр"_s);
  settle();
  EXPECT_EQ(testing::badlyReadControls(screen), QStringList());
  const QList<testing::AccessibleNode> searched = testing::accessibleTree(screen);
  EXPECT_TRUE(testing::hasNode(searched, QAccessible::Button, u"Пётр Иванов"_s)) << "the offered contact";
  EXPECT_TRUE(testing::hasNode(searched, QAccessible::StaticText, u"Contacts"_s)) << "the contacts' header";
}

// "/chat/12/info/add" matches only the add-participants row: the info row has one segment fewer.
TEST(ChatPaneRoutesTest, EachLocationMatchesOnlyItsOwnRow) {
  foundation::ProviderContainer container;
  const PaneRouteList routes = chatPaneRoutes(container);
  for (const auto& [location, pattern] : std::vector<std::pair<QString, QString>>{
           {u"/chats/archive"_s, u"/chats/archive"_s},
           {u"/chats/archive/x"_s, QString()},
           {u"/chat/12/info"_s, u"/chat/:chatId/info"_s},
           {u"/chat/12/info/add"_s, u"/chat/:chatId/info/add"_s},
           {u"/chat/12/channel"_s, u"/chat/:chatId/channel"_s},
           {u"/chat/12/subscribers"_s, u"/chat/:chatId/subscribers"_s},
           {u"/chat/12/participants/7/capabilities"_s, u"/chat/:chatId/participants/:userId/capabilities"_s},
           {u"/chat/12"_s, QString()}}) {
    SCOPED_TRACE(location.toStdString());
    QStringList found;
    for (const PaneRoute& route : *routes) {
      if (matchPaneRoutePattern(route.pattern, paneLocationSegments(location))) found << route.pattern;
    }
    EXPECT_EQ(found, pattern.isEmpty() ? QStringList() : QStringList{pattern});
  }
}

// An entry row over the chat list is read with the count it shows.
TEST(ChatsTabEntryRowTest, AnEntryIsReadWithItsCount) {
  setApplicationTheme(HalvorenTheme::light());
  const struct {
    int count;
    QString heard;
  } cases[] = {{0, u"Acquaintance requests"_s}, {2, u"Acquaintance requests, 2"_s}};
  for (const auto& c : cases) {
    ChatsTabEntryRow row(U'\uE000', u"Acquaintance requests"_s);
    row.setCount(c.count, ChatsTabEntryRow::CountStyle::pill);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&row);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name), c.heard) << c.count;
  }
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
