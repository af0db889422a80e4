#include "app/features/chat/presentation/tab/chats_tab_view_model.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

ChatListItem chatsTabViewRow(qint64 id, QString title, QString lastText = u"hi"_s) {
  ChatListItem row;
  row.id = id;
  row.editAbout().title = std::move(title);
  row.editAbout().isGroup = true;
  row.editAbout().type = ChatType::GROUP;
  row.lastMessageText = std::move(lastText);
  return row;
}

ChatFolderDef chatsTabFolder(ChatFolderRules rules, QList<qint64> always = {}) {
  ChatFolderDef f;
  f.id = u"f1"_s;
  f.kind = ChatFolderKind::custom;
  f.rules = rules;
  f.alwaysChatIds = std::move(always);
  return f;
}

TEST(ChatsTabViewTest, EmptyNoticesAndLayoutsByState) {
  ChatsTabInputs base;
  base.folder = builtInAllChatsFolder();
  struct Case {
    const char* name;
    ChatsTabInputs in;
    ChatsTabLayout layout;
    ChatsTabEmpty empty;
  };
  ChatsTabInputs noChats = base;
  ChatsTabInputs scoped = base;
  scoped.scopeFilterOn = true;
  ChatsTabInputs searching = base;
  searching.rows = {chatsTabViewRow(1, u"Choir"_s)};
  searching.query = u"zzz"_s;
  ChatsTabInputs settled = searching;
  settled.serverHits = ChatRows();
  ChatsTabInputs manual = base;
  manual.folder = chatsTabFolder(ChatFolderRules{.manualOnly = true});
  ChatsTabInputs toppingUp = base;
  toppingUp.folder = chatsTabFolder(ChatFolderRules{.includeChannels = true});
  toppingUp.topUp = ChatFolderTopUpStatus::running;
  ChatsTabInputs ceiling = toppingUp;
  ceiling.topUp = ChatFolderTopUpStatus::ceiling;
  ChatsTabInputs origins = base;
  origins.rows = {chatsTabViewRow(1, u"Choir"_s)};
  origins.folder = chatsTabFolder(ChatFolderRules{.includeSmallGroups = true});
  ChatsTabInputs plainFolder = base;
  plainFolder.folder = chatsTabFolder(ChatFolderRules{.includeChannels = true});
  ChatsTabInputs archiveOnly = base;
  archiveOnly.archivedCount = 2;
  const std::vector<Case> cases = {
      {"no chats at all", noChats, ChatsTabLayout::emptyOnly, ChatsTabEmpty::noChats},
      {"scope filter on", scoped, ChatsTabLayout::otherWorkspacesThenEmpty, ChatsTabEmpty::noChatsInSpace},
      {"search not settled", searching, ChatsTabLayout::emptyOnly, ChatsTabEmpty::searchUnsettled},
      {"search settled", settled, ChatsTabLayout::emptyOnly, ChatsTabEmpty::nothingFound},
      {"manual folder without chats", manual, ChatsTabLayout::emptyOnly, ChatsTabEmpty::manualFolderEmpty},
      {"top-up running", toppingUp, ChatsTabLayout::emptyOnly, ChatsTabEmpty::toppingUp},
      {"top-up ceiling", ceiling, ChatsTabLayout::emptyOnly, ChatsTabEmpty::topUpCeiling},
      {"origin kinds without markers", origins, ChatsTabLayout::emptyOnly, ChatsTabEmpty::originUnsupported},
      {"any other folder", plainFolder, ChatsTabLayout::emptyOnly, ChatsTabEmpty::folderEmpty},
      {"only the archive entry", archiveOnly, ChatsTabLayout::list, ChatsTabEmpty::none},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    const ChatsTabView view = chatsTabView(tc.in);
    EXPECT_EQ(view.layout, tc.layout);
    EXPECT_EQ(view.empty, tc.empty);
  }
}

TEST(ChatsTabViewTest, TypingHidesTheEntriesAndSplitsNameAndMessageMatches) {
  ChatsTabInputs in;
  in.folder = builtInAllChatsFolder();
  in.archivedCount = 3;
  in.introRequestsCount = 1;
  in.rows = {chatsTabViewRow(1, u"Choir"_s, u"see you"_s), chatsTabViewRow(2, u"Youth"_s, u"choir at six"_s),
             chatsTabViewRow(3, u"Elders"_s, u"agenda"_s)};
  EXPECT_EQ(chatsTabView(in).entries,
            (QList<ChatsTabEntry>{ChatsTabEntry::introRequests, ChatsTabEntry::archive}));

  in.query = u"choir"_s;
  const ChatsTabView view = chatsTabView(in);
  EXPECT_TRUE(view.entries.isEmpty());
  ASSERT_EQ(view.titleMatches.size(), 1);
  EXPECT_EQ(view.titleMatches[0].id, 1);
  ASSERT_EQ(view.contentMatches.size(), 1);
  EXPECT_EQ(view.contentMatches[0].id, 2);
  EXPECT_FALSE(view.searchSettled) << "the server has not answered yet";
}

Contact chatsTabContact(qint64 userId, QString first, QString last, QList<qint64> workspaces = {}) {
  Contact contact;
  contact.id = userId + 1000;
  contact.userId = userId;
  contact.firstName = std::move(first);
  contact.lastName = std::move(last);
  contact.workspaceIds = std::move(workspaces);
  return contact;
}

ChatListItem chatsTabPersonalRow(qint64 id, QString title, qint64 peer) {
  ChatListItem row;
  row.id = id;
  row.editAbout().title = std::move(title);
  row.editAbout().type = ChatType::PERSONAL;
  row.editAbout().peerUserId = peer;
  row.lastMessageText = u"hi"_s;
  return row;
}

// The search offers the people it finds as the address book finds them ("ё" as "е", any word order), but
// not those with a personal chat already listed or found by the server, and none to a user who may not
// start chats or when no query is typed.
TEST(ChatsTabViewTest, SearchingOffersTheContactsWithoutAChatFoundAsTheAddressBookFindsThem) {
  ChatsTabInputs base;
  base.folder = builtInAllChatsFolder();
  base.serverHits = ChatRows();
  Contact unreachable = chatsTabContact(14, u"Пётр"_s, u"Смирнов"_s);
  unreachable.canMessage = false;
  Contact unlinked = chatsTabContact(15, u"Пётр"_s, u"Орлов"_s);
  unlinked.userId.reset();
  base.contacts = {chatsTabContact(11, u"Пётр"_s, u"Иванов"_s, {1}),
                   chatsTabContact(12, u"Пётр"_s, u"Сидоров"_s),
                   chatsTabContact(13, u"Анна"_s, u"Петрова"_s, {2}), unreachable, unlinked};
  base.rows = {chatsTabPersonalRow(1, u"Пётр Сидоров"_s, 12)};
  base.activeWorkspaceId = 2;
  struct Case {
    const char* name;
    QString query;
    bool canStartChats = true;
    bool scopeFilterOn = false;
    std::optional<ChatRows> serverHits = ChatRows();
    QList<qint64> offered;
  };
  const std::vector<Case> cases = {
      {"folded words in any order", u"ИВАН  петр"_s, true, false, ChatRows(), {11}},
      {"inside words, a chat already there", u"пет"_s, true, false, ChatRows(), {11, 13}},
      {"a chat the server found",
       u"пет"_s,
       true,
       false,
       ChatRows{chatsTabPersonalRow(9, u"Пётр"_s, 11)},
       {13}},
      {"only the active workspace with the filter on", u"пет"_s, true, true, ChatRows(), {13}},
      {"a user who may not start chats", u"пет"_s, false, false, ChatRows(), {}},
      {"no query", u"  "_s, true, false, ChatRows(), {}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    ChatsTabInputs in = base;
    in.query = tc.query;
    in.canStartChats = tc.canStartChats;
    in.scopeFilterOn = tc.scopeFilterOn;
    in.serverHits = tc.serverHits;
    QList<qint64> offered;
    for (const Contact& contact : chatsTabView(in).contacts) offered << *contact.userId;
    EXPECT_EQ(offered, tc.offered);
  }
}

// Contacts alone make a list: the search does not claim that nothing was found.
TEST(ChatsTabViewTest, ContactsWithoutChatsAreShownInTheListInsteadOfNothingFound) {
  ChatsTabInputs in;
  in.folder = builtInAllChatsFolder();
  in.serverHits = ChatRows();
  in.rows = {chatsTabViewRow(1, u"Choir"_s)};
  in.contacts = {chatsTabContact(11, u"Zoya"_s, u"Lee"_s)};
  in.query = u"zoya"_s;
  const ChatsTabView view = chatsTabView(in);
  EXPECT_EQ(view.layout, ChatsTabLayout::list);
  EXPECT_EQ(view.empty, ChatsTabEmpty::none);
  EXPECT_TRUE(view.titleMatches.isEmpty());
  ASSERT_EQ(view.contacts.size(), 1);
}

}  // namespace
}  // namespace halvoren
