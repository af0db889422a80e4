#include "app/core/teams/chats/team_chat_candidates.h"
#include "app/core/teams/chats/team_chat_failure_text.h"
#include "app/core/teams/chats/team_chat_link_rules.h"
#include "app/core/teams/chats/team_chat_offer.h"
#include "app/core/teams/chats/team_chat_row.h"

#include "foundation/time/date_time.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace team_chat_rules_test {

using namespace Qt::StringLiterals;

struct Link {
  qint64 id = 0;
  std::optional<qint64> chatId;
  std::optional<foundation::DateTime> archivedAt;
  std::optional<bool> viewerIsParticipant;
};

struct Chat {
  qint64 id = 0;
  bool personal = false;
  QString title() const { return u"Chat "_s + QString::number(id); }
  std::optional<QString> avatarUrl() const { return std::nullopt; }
  qint64 avatarSeed() const { return id * 10; }
};

struct Member {
  qint64 userId = 0;
  QString name;
  bool isLeader = false;
  bool isExternalGuest = false;
  std::optional<QString> avatarUrl;
  QString displayName() const { return name; }
};

const foundation::DateTime kArchived =
    foundation::DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'000'000, true);

TEST(TeamChatRulesTest, TheSectionListsLiveLinksCountsThoseWithAChatAndOpensOnlyThoseTheViewerIsIn) {
  const QList<Link> links = {{.id = 1, .chatId = 11},
                             {.id = 2},
                             {.id = 3, .chatId = 13, .archivedAt = kArchived},
                             {.id = 4, .chatId = 14, .viewerIsParticipant = false},
                             {.id = 5, .chatId = 15, .viewerIsParticipant = true}};
  const QList<Link> visible = visibleTeamChatLinks(links);
  QList<qint64> ids;
  for (const Link& l : visible) ids.append(l.id);
  EXPECT_EQ(ids, (QList<qint64>{1, 2, 4, 5}));
  EXPECT_EQ(teamChatsHeaderCount(visible), 3);
  EXPECT_EQ(teamChatsHeaderCount(QList<Link>{{.id = 2}}), std::nullopt) << "no count of 0";
  EXPECT_TRUE(teamChatLinkIsPending(links[1]));
  EXPECT_FALSE(teamChatLinkIsPending(links[0]));
  EXPECT_FALSE(teamChatLinkIsPending(Link{.id = 6, .archivedAt = kArchived}))
      << "archived before its chat came";

  struct Case {
    Link link;
    bool opens;
    TeamChatRowState state;
  };
  const QList<Case> cases = {{links[0], true, TeamChatRowState::ready},
                             {links[1], false, TeamChatRowState::creating},
                             {links[3], false, TeamChatRowState::notParticipant},
                             {links[4], true, TeamChatRowState::ready}};
  for (const Case& c : cases) {
    EXPECT_EQ(teamChatLinkOpens(c.link), c.opens) << c.link.id;
    EXPECT_EQ(teamChatRowState(c.link), c.state) << c.link.id;
  }
}

TEST(TeamChatRulesTest, LinkingOffersNoPersonalChatAndNoChatLinkedAlreadyEvenWhenArchived) {
  const QList<Chat> chats = {{1}, {2, true}, {3}, {4}};
  const QList<Link> links = {{.id = 7, .chatId = 3, .archivedAt = kArchived}, {.id = 8}};
  const QList<Chat> eligible = bindableTeamChats(chats, links, [](const Chat& c) { return c.personal; });
  const QList<TeamChatOffer> offers = teamChatOffersOf(eligible);
  EXPECT_EQ(offers,
            (QList<TeamChatOffer>{{1, u"Chat 1"_s, 10, std::nullopt}, {4, u"Chat 4"_s, 40, std::nullopt}}));
}

TEST(TeamChatRulesTest, TheSecondLineAndTheFailureText) {
  struct Case {
    const char* name;
    bool isSystem;
    bool isMine;
    std::optional<QString> sender;
    QString expected;
  };
  // A system line is the client's own; in the others the name and the words are each a run of their own.
  const QList<Case> cases = {{"system", true, true, u"Anna"_s, u"Hi"_s},
                             {"own", false, true, u"Anna"_s, u"\u2068You\u2069: \u2068Hi\u2069"_s},
                             {"someone's", false, false, u"Anna"_s, u"\u2068Anna\u2069: \u2068Hi\u2069"_s},
                             {"no sender", false, false, std::nullopt, u"\u2068Hi\u2069"_s}};
  for (const Case& c : cases) {
    EXPECT_EQ(teamChatPreviewLine(u"Hi"_s, c.isSystem, c.isMine, u"You"_s, c.sender), c.expected) << c.name;
  }
  EXPECT_EQ(teamChatFailureText(u"Not allowed"_s, u"Offline"_s), u"Not allowed"_s);
  EXPECT_EQ(teamChatFailureText(u"  "_s, u"Offline"_s), u"Offline"_s) << "a blank message is no message";
  EXPECT_EQ(teamChatFailureText(std::nullopt, u"Offline"_s), u"Offline"_s);
}

TEST(TeamChatRulesTest, CandidatesAreTheRosterWithoutGuestsFromOtherChurches) {
  const QList<Member> roster = {{.userId = 1, .name = u"Anna"_s, .isLeader = true},
                                {.userId = 2, .name = u"Guest"_s, .isExternalGuest = true},
                                {.userId = 3}};
  const QList<PickerPerson> people = teamChatCandidates(roster, u"Leader"_s, u"Member"_s, u"Someone"_s);
  ASSERT_EQ(people.size(), 2);
  EXPECT_EQ(people[0].name, u"Anna"_s);
  EXPECT_EQ(people[0].subtitle, u"Leader"_s);
  EXPECT_EQ(people[1].id, 3);
  EXPECT_EQ(people[1].name, u"Someone"_s);
  EXPECT_EQ(people[1].subtitle, u"Member"_s);
}

}  // namespace team_chat_rules_test
}  // namespace halvoren
