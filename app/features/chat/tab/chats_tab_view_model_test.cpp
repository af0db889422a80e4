#include "app/features/chat/tab/chats_tab_view_model.h"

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

}  // namespace
}  // namespace halvoren
