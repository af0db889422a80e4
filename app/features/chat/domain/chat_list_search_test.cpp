#include "app/features/chat/domain/chat_list_search.h"

#include "app/core/utils/search_tokens.h"
#include "app/features/chat/domain/chat_domain_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using testing::idsOf;

const QString kSaved = u"Saved Messages"_s;
const QString kService = u"Halvoren"_s;

ChatListItem chat(qint64 id, const QString& title, ChatType type = ChatType::GROUP,
                  std::optional<QString> last = std::nullopt) {
  ChatListItem row;
  row.id = id;
  row.editAbout().type = type;
  row.editAbout().isGroup = type != ChatType::PERSONAL;
  row.editAbout().title = title;
  row.lastMessageText = std::move(last);
  return row;
}

TEST(ChatListSearchTest, MatchKindsFollowTheNameThenTheLastMessage) {
  ChatListItem saved = chat(1, u""_s, ChatType::PERSONAL);
  saved.editAbout().savedSelf = true;
  ChatListItem service = chat(2, u""_s, ChatType::PERSONAL);
  service.editAbout().serviceChat = true;
  ChatListItem notice = chat(3, u"Anna notices"_s, ChatType::PERSONAL);
  notice.editAbout().workspaceNotice = true;
  struct Case {
    ChatListItem row;
    QString query;
    ChatSearchMatch match;
  };
  const Case cases[] = {
      {chat(4, u"Anna Petrova"_s, ChatType::PERSONAL), u"anna"_s, ChatSearchMatch::person},
      {chat(5, u"Anna's group"_s), u"anna"_s, ChatSearchMatch::title},
      {notice, u"anna"_s, ChatSearchMatch::title},
      {saved, u"saved"_s, ChatSearchMatch::title},
      {service, u"halv"_s, ChatSearchMatch::title},
      {chat(6, u"Choir"_s, ChatType::GROUP, u"ask Anna"_s), u"anna"_s, ChatSearchMatch::content},
      {chat(7, u"Choir"_s), u"anna"_s, ChatSearchMatch::none},
      {chat(8, u"Choir"_s), u"   "_s, ChatSearchMatch::title},
      // "ё" and "е" are one letter to the search; every token must be found.
      {chat(9, u"Ёлка"_s), u"ел"_s, ChatSearchMatch::title},
      {chat(10, u"Елка"_s), u"Ёлка"_s, ChatSearchMatch::title},
      {chat(11, u"Youth choir"_s), u"choir youth"_s, ChatSearchMatch::title},
      {chat(12, u"Youth choir"_s), u"choir band"_s, ChatSearchMatch::none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chatSearchMatch(c.row, searchQueryTokens(c.query), kSaved, kService), c.match)
        << c.row.id << " " << c.query.toStdString();
  }
  // A fourth word is not read.
  EXPECT_EQ(idsOf(filterChats({chat(13, u"a b c"_s)}, u"a b c zzz"_s, kSaved, kService)), QList<qint64>{13});
}

TEST(ChatListSearchTest, RankingOrdersByKindThenWordStartThenPinThenInput) {
  ChatListItem contentOnly = chat(1, u"Choir"_s, ChatType::GROUP, u"about Anna"_s);
  ChatListItem innerGroup = chat(2, u"Marianna team"_s);  // "anna" only inside a word
  ChatListItem wordGroup = chat(3, u"Team Anna"_s);
  ChatListItem pinnedInner = chat(4, u"Rosanna"_s);
  pinnedInner.editAbout().pinned = true;
  ChatListItem person = chat(5, u"Joanna"_s, ChatType::PERSONAL);
  ChatListItem miss = chat(6, u"Elders"_s);
  const ChatRows rows{miss, contentOnly, innerGroup, wordGroup, pinnedInner, person};

  EXPECT_EQ(idsOf(rankChatSearchResults(rows, u"anna"_s, kSaved, kService)),
            (QList<qint64>{5, 3, 4, 2, 1, 6}));
  EXPECT_EQ(idsOf(rankChatSearchResults(rows, u""_s, kSaved, kService)), idsOf(rows));
}

TEST(ChatListSearchTest, MergeKeepsTheLocalCopyAndSplitSeparatesMessageHits) {
  ChatListItem local = chat(1, u"Anna"_s, ChatType::PERSONAL);
  ChatListItem serverCopy = local;
  serverCopy.editAbout().title = u"Server Anna"_s;
  ChatListItem serverOnlyMessage = chat(2, u"Choir"_s, ChatType::GROUP, u"Anna said"_s);
  ChatListItem serverMatchesNothing = chat(3, u"Elders"_s);
  ChatListItem pinnedGroup = chat(4, u"Anna team"_s);
  pinnedGroup.editAbout().pinned = true;

  const ChatRows merged =
      mergeChatSearchResults({local, pinnedGroup}, {serverCopy, serverMatchesNothing, serverOnlyMessage},
                             u"anna"_s, kSaved, kService);
  EXPECT_EQ(idsOf(merged), (QList<qint64>{1, 4, 2, 3}));
  EXPECT_EQ(merged.first().title(), u"Anna"_s) << "the local row wins over the server's copy";

  const ChatSearchSections sections = splitChatSearchResults(merged, u"anna"_s, kSaved, kService);
  EXPECT_EQ(idsOf(sections.titleMatches), (QList<qint64>{1, 4, 3}));
  EXPECT_EQ(idsOf(sections.contentMatches), QList<qint64>{2});

  const ChatSearchSections blank = splitChatSearchResults(merged, u" "_s, kSaved, kService);
  EXPECT_EQ(idsOf(blank.titleMatches), idsOf(merged));
  EXPECT_TRUE(blank.contentMatches.isEmpty());
}

}  // namespace
}  // namespace halvoren
