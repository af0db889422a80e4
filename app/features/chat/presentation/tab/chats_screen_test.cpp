#include "app/features/chat/presentation/tab/chats_screen.h"

#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/features/chat/presentation/archive/chat_archive_screen.h"
#include "app/features/chat/presentation/forward/chat_target_contact_row.h"
#include "app/features/chat/presentation/list_rows/chat_list_rows.h"
#include "app/features/chat/presentation/list_rows/chat_list_rows_view.h"
#include "app/features/chat/presentation/tab/chat_master_detail_pane.h"
#include "app/features/chat/presentation/tab/chat_pane_routes.h"
#include "app/features/chat/presentation/tab/chats_tab_entry_row.h"
#include "app/features/chat/presentation/tab/chats_tab_test_support.h"

#include <QtGui/QAccessible>
#include <QtWidgets/QStackedWidget>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::chatsTabRow;

class ChatsScreenTest : public testing::ChatsTabTestBase {
 protected:
  ChatsScreenTest() { extraOverrides.push_back(chatPaneRoutesProvider.overrideWith(buildChatPaneRoutes)); }
};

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

// Typing a name offers the people without a chat yet, under the chats; a tap starts the chat with them.
TEST_F(ChatsScreenTest, TheSearchOffersContactsWithoutAChatAndATapOpensTheirDraftChat) {
  Contact petr;
  petr.id = 501;
  petr.userId = 11;
  petr.firstName = u"Пётр"_s;
  petr.lastName = u"Иванов"_s;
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
  Contact petr;
  petr.id = 501;
  petr.userId = 11;
  petr.firstName = u"Пётр"_s;
  petr.lastName = u"Иванов"_s;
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
