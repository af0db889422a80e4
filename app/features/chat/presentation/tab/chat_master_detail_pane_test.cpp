#include "app/features/chat/presentation/tab/chat_master_detail_pane.h"

#include "app/core/navigation/active_route.h"
#include "app/core/navigation/panes/pane_back_handler.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/chat/presentation/open/draft_chat_screen.h"
#include "app/features/chat/presentation/open/open_personal_chat.h"
#include "app/features/chat/presentation/tab/chats_screen.h"
#include "app/features/chat/presentation/tab/chats_tab_test_support.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::chatsTabRow;

class ChatMasterDetailPaneTest : public testing::ChatsTabTestBase {
 protected:
  ChatMasterDetailPane* makePane() {
    auto* pane = new ChatMasterDetailPane(c(), &window);
    pane->resize(window.size());
    pane->setOnCollapsedChanged([this](bool collapsed) { reportedCollapsed.append(collapsed); });
    HomePaneInputs inputs;
    inputs.active = true;
    pane->applyInputs(inputs);
    window.show();
    settle();
    return pane;
  }
  static ChatRows rowsOf(std::initializer_list<qint64> ids) {
    ChatRows rows;
    for (qint64 id : ids) rows.append(chatsTabRow(id));
    return rows;
  }

  QList<bool> reportedCollapsed;
};

TEST_F(ChatMasterDetailPaneTest, ClearsAChatOnlyWhenItLeavesAListThatHadIt) {
  struct Case {
    const char* name;
    QList<qint64> before;  // the list when the chat is selected
    qint64 selected;
    QList<QList<qint64>> after;  // the lists that follow, in order
    bool cleared;
  };
  const std::vector<Case> cases = {
      {"seen in the list, then gone", {1}, 2, {{1, 2}, {1}}, true},
      {"in the list before selecting, then gone", {1, 2}, 2, {{1}}, true},
      {"never listed (just created)", {1}, 99, {{1, 3}, {3}}, false},
      {"still listed after a change", {1, 2}, 2, {{2, 5}}, false},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    ChatRows before;
    for (qint64 id : tc.before) before.append(chatsTabRow(id));
    setRows(before);
    auto* pane = makePane();
    pane->select(ChatArgs{.chatId = tc.selected});
    for (const QList<qint64>& ids : tc.after) {
      ChatRows rows;
      for (qint64 id : ids) rows.append(chatsTabRow(id));
      setRows(rows);
    }
    EXPECT_EQ(pane->selectedArgs().has_value(), !tc.cleared);
    EXPECT_EQ(pane->paneKey(),
              tc.cleared ? u"chat-pane-empty"_s : u"chat-pane-"_s + QString::number(tc.selected));
    delete pane;
    settle();
  }
}

TEST_F(ChatMasterDetailPaneTest, BackPopsThePanePagesBeforeClearingTheChat) {
  setRows(rowsOf({1, 2}));
  auto* pane = makePane();
  pane->select(ChatArgs{.chatId = 2});
  settle();
  ASSERT_TRUE(pane->paneNavigator()->isAttached());
  auto* info = new QWidget;
  info->setObjectName(u"group-info-page"_s);
  QCoro::Task<std::any> pushed = pane->paneNavigator()->push(info);
  settle();
  ASSERT_EQ(pane->detailHost()->pageCount(), 2);

  EXPECT_TRUE(pane->backHandler()->handleBackRequest()) << "first back: the info page goes";
  settle();
  EXPECT_EQ(pane->detailHost()->pageCount(), 1);
  EXPECT_TRUE(pane->selectedArgs().has_value()) << "the chat stays after the first back";

  EXPECT_TRUE(pane->backHandler()->handleBackRequest()) << "second back: the chat goes";
  settle();
  EXPECT_FALSE(pane->selectedArgs().has_value());
  EXPECT_EQ(pane->paneKey(), u"chat-pane-empty"_s);

  EXPECT_FALSE(pane->backHandler()->handleBackRequest()) << "third back is no longer held by the pane";
  EXPECT_TRUE(pushed.isReady());
}

TEST_F(ChatMasterDetailPaneTest, TheChatScreensBackClearsAndANewChatStartsAFreshNavigator) {
  setRows(rowsOf({1, 2}));
  auto* pane = makePane();
  pane->select(ChatArgs{.chatId = 1});
  settle();
  PaneNavigatorHost* first = pane->detailHost();
  QCoro::Task<std::any> pushed = pane->paneNavigator()->push(new QWidget);
  settle();

  pane->select(ChatArgs{.chatId = 1, .unreadCount = 3});
  EXPECT_EQ(pane->detailHost(), first) << "the same chat keeps its navigator and pages";
  EXPECT_EQ(pane->detailHost()->pageCount(), 2);

  pane->select(ChatArgs{.chatId = 2});
  settle();
  EXPECT_NE(pane->detailHost(), first);
  EXPECT_EQ(pane->detailHost()->pageCount(), 1) << "another chat starts with an empty stack";
  EXPECT_TRUE(pushed.isReady()) << "the page over the old chat went with it";
  ASSERT_FALSE(builtScreens.empty());
  EXPECT_EQ(builtScreens.back().args.chatId, 2);

  builtScreens.back().onBack();
  settle();
  EXPECT_FALSE(pane->hasDetail());
}

TEST_F(ChatMasterDetailPaneTest, ASeedFromHomeSelectsItsArgumentsAndExpandsTheList) {
  setRows(rowsOf({7}));
  auto* pane = makePane();
  pane->toggleCollapsed();
  ASSERT_TRUE(pane->collapsed());

  HomePaneInputs inputs;
  inputs.active = true;
  const ChatArgs given{.chatId = 7, .title = u"Choir"_s};
  inputs.chatToOpen =
      HomeChatTarget{7, std::make_shared<const std::any>(std::make_shared<const ChatArgs>(given))};
  reportedCollapsed.clear();
  pane->applyInputs(inputs);
  settle();
  EXPECT_EQ(pane->selectedArgs(), given);
  EXPECT_FALSE(pane->collapsed());
  EXPECT_EQ(reportedCollapsed, QList<bool>{false});

  // The same chat again with new arguments (a new object) selects it again; an extra for another chat is
  // not taken.
  inputs.chatToOpen = HomeChatTarget{7, std::make_shared<const std::any>(ChatArgs{.chatId = 8})};
  pane->applyInputs(inputs);
  EXPECT_EQ(pane->selectedArgs(), ChatArgs{.chatId = 7});

  inputs.chatToOpen.reset();
  inputs.draftContact = std::make_shared<const std::any>(
      std::make_shared<const Contact>(Contact{.id = 4, .userId = 40, .firstName = u"Ann"_s}));
  pane->applyInputs(inputs);
  settle();
  EXPECT_FALSE(pane->selectedArgs().has_value());
  ASSERT_TRUE(pane->selectedDraft().has_value());
  EXPECT_EQ(pane->paneKey(), u"chat-pane-draft-40"_s);
}

// A route to the home screen (the one an incoming message's banner takes) builds a new home screen, whose
// pane opens the chat, before the screen it replaces is gone: the chat on screen, which notifications keep
// quiet for and read marks follow, is the new pane's, whatever the old one reports on its way out.
TEST_F(ChatMasterDetailPaneTest, TheChatANewHomeScreenOpensStaysTheChatOnScreenAsTheOldOneGoes) {
  setRows(rowsOf({3, 7}));
  auto* old = makePane();
  old->select(ChatArgs{.chatId = 3});
  settle();
  ASSERT_EQ(c().read(homePaneChatProvider), 3);

  auto* fresh = makePane();
  HomePaneInputs inputs;
  inputs.active = true;
  inputs.chatToOpen = HomeChatTarget{7, nullptr};
  fresh->applyInputs(inputs);
  settle();
  EXPECT_EQ(c().read(homePaneChatProvider), 7);
  delete old;
  settle();
  EXPECT_EQ(c().read(homePaneChatProvider), 7) << "the chat opened through the new home screen";
  delete fresh;
  settle();
  EXPECT_EQ(c().read(homePaneChatProvider), std::nullopt);
}

// A chat being created follows the window across the two-pane width with the text typed into it: narrowing
// puts it on its draft page, which goes on from the text; widening takes the page back into the pane, with
// what was typed on it meanwhile.
TEST_F(ChatMasterDetailPaneTest, ADraftChatMovesAcrossTheTwoPaneWidthWithItsText) {
  auto* pane = makePane();
  const Contact ann{.id = 4, .userId = 40, .firstName = u"Ann"_s};
  pane->selectDraft(ann);
  settle();
  auto* draft = window.findChild<DraftChatScreen*>(u"chat-pane-draft-40"_s);
  ASSERT_TRUE(draft);
  draft->text()->setText(u"Hello"_s);

  window.resize(700, 800);
  pane->resize(700, 800);
  settle();
  EXPECT_EQ(router->location(), u"/chat/draft"_s);
  EXPECT_FALSE(pane->hasDetail());
  const std::optional<Contact> carried = contactOfExtra(router->pages().last().state.extra);
  ASSERT_TRUE(carried.has_value());
  EXPECT_EQ(carried->userId, 40);
  // The page the route builds for it.
  auto* page = new DraftChatScreen(c(), *carried, {}, &window);
  EXPECT_EQ(page->text()->text(), u"Hello"_s);
  page->text()->setText(u"Hello, Ann"_s);

  window.resize(1280, 800);
  pane->resize(1280, 800);
  settle();
  EXPECT_EQ(router->location(), u"/home"_s);
  ASSERT_TRUE(pane->selectedDraft().has_value());
  EXPECT_EQ(pane->selectedDraft()->userId, 40);
  delete page;  // popped by the router
  settle();
  auto* back = window.findChild<DraftChatScreen*>(u"chat-pane-draft-40"_s);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->text()->text(), u"Hello, Ann"_s);
}

TEST_F(ChatMasterDetailPaneTest, ANarrowWindowOpensChatsOverTheWholeWindow) {
  window.resize(700, 800);
  setRows(rowsOf({5}));
  auto* pane = makePane();
  pane->chats()->openChat(chatsTabRow(5));
  settle();
  EXPECT_EQ(router->location(), u"/chat/5"_s);
  EXPECT_FALSE(pane->hasDetail());
  router->pop();
  settle();
}

}  // namespace
}  // namespace halvoren
