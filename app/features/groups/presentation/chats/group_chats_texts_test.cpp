#include "app/features/groups/presentation/chats/group_chats_texts.h"
#include "app/core/ui/leader_compose/leader_message_rule.h"
#include "app/features/groups/domain/groups_directory_exception.h"
#include "app/features/groups/presentation/chats/group_contact_leader_screen.h"
#include "app/features/groups/presentation/chats/group_public_leader_names.h"
#include "app/l10n/groups_chats_strings.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren {
namespace group_chats_texts_test {

using namespace Qt::StringLiterals;

const QString kSmile = QString::fromUtf8("\xF0\x9F\x99\x82");  // outside the basic plane: 2 code units

TEST(LeaderMessageRuleTest, TenTrimmedToTwoThousandInCodeUnits) {
  struct Case {
    QString text;
    bool canSend;
    const char* why;
  };
  const QList<Case> cases = {
      {u"123456789"_s, false, "nine characters"},
      {u"   123456789    "_s, false, "nine characters padded with spaces"},
      {u"1234567890"_s, true, "ten characters"},
      {u"  1234567890\n"_s, true, "ten characters once trimmed"},
      {QString(2000, u'a'), true, "2000 characters"},
      {QString(2001, u'a'), false, "2001 characters"},
      {QString(1999, u'a') + u' ', true, "trailing blanks count towards the maximum"},
      {QString(2000, u'a') + u' ', false, "a trailing blank past the maximum"},
      {kSmile.repeated(5), true, "five emoji are ten code units"},
      {kSmile.repeated(4) + u'a', false, "four emoji and a letter are nine"},
      {kSmile.repeated(1000), true, "a thousand emoji are 2000 code units"},
      {QString(1996, u'a') + kSmile.repeated(3), false, "1999 characters on screen, 2002 code units"},
  };
  for (const Case& c : cases) EXPECT_EQ(leaderMessageCanSend(c.text), c.canSend) << c.why;
}

TEST(GroupContactLeaderErrorTextTest, EachReasonHasItsOwnText) {
  const GroupsChatsStrings en = lookupAppLocalizations(u"en"_s);
  const GroupsChatsStrings ru = lookupAppLocalizations(u"ru"_s);
  struct Case {
    GroupsDirectoryErrorReason reason;
    QString english;
    QString russian;
  };
  const QList<Case> cases = {
      {GroupsDirectoryErrorReason::noWorkspace, u"Join an organization to browse its groups"_s,
       u"Вступите в организацию, чтобы смотреть её группы"_s},
      {GroupsDirectoryErrorReason::moduleDisabled, u"The small-groups module is turned off"_s,
       u"Модуль малых групп отключён"_s},
      {GroupsDirectoryErrorReason::showcaseUnavailable, u"This organization's groups aren't public"_s,
       u"Группы этой организации недоступны"_s},
      {GroupsDirectoryErrorReason::notInDirectory, u"This group is no longer available."_s,
       u"Эта группа больше недоступна."_s},
      {GroupsDirectoryErrorReason::noLeader,
       u"This group doesn't have a leader who can take the message yet."_s,
       u"У этой группы пока нет лидера, который примет сообщение."_s},
      {GroupsDirectoryErrorReason::selfLeader, u"You lead this group — you can't message yourself."_s,
       u"Вы лидер этой группы — написать самому себе нельзя."_s},
      {GroupsDirectoryErrorReason::messageTooShort, u"The message is too short — at least 10 characters."_s,
       u"Сообщение слишком короткое — не меньше 10 символов."_s},
  };
  for (const Case& c : cases) {
    // The reason decides, whatever the server wrote.
    const auto failure = std::make_exception_ptr(GroupsDirectoryException(c.reason, u"server words"_s));
    EXPECT_EQ(groupContactLeaderErrorText(en, failure), c.english) << toString(c.reason).toStdString();
    EXPECT_EQ(groupContactLeaderErrorText(ru, failure), c.russian) << toString(c.reason).toStdString();
  }
}

TEST(GroupContactLeaderErrorTextTest, UnknownShowsTheServersMessageElseTheGenericText) {
  const GroupsChatsStrings en = lookupAppLocalizations(u"en"_s);
  const QString generic = u"Couldn't send the message. Please try again."_s;
  const auto unknown = [](std::optional<QString> message) {
    return std::make_exception_ptr(GroupsDirectoryException(GroupsDirectoryErrorReason::unknown, message));
  };
  EXPECT_EQ(groupContactLeaderErrorText(en, unknown(u"Empty response from contactGroupLeader"_s)),
            u"Empty response from contactGroupLeader"_s);
  EXPECT_EQ(groupContactLeaderErrorText(en, unknown(u"Too many messages, try later"_s)),
            u"Too many messages, try later"_s)
      << "a rate limit reaches the screen as unknown with the server's words";
  EXPECT_EQ(groupContactLeaderErrorText(en, unknown(std::nullopt)), generic);
  EXPECT_EQ(groupContactLeaderErrorText(en, unknown(u"  "_s)), generic);
  EXPECT_EQ(groupContactLeaderErrorText(en, std::make_exception_ptr(std::runtime_error("boom"))), generic)
      << "a failure that is no directory refusal";
}

TEST(GroupChatsFailureTextTest, BindAndCreateNameTheRefusalsTheyExpect) {
  const GroupsChatsStrings en = lookupAppLocalizations(u"en"_s);
  const QString check = u"Check your connection and try again."_s;
  struct Case {
    GroupsErrorReason reason;
    std::optional<QString> message;
    QString bind;
    QString create;
  };
  const QList<Case> cases = {
      {GroupsErrorReason::chatAlreadyBound, u"x"_s, u"This chat is already linked to a group"_s, u"x"_s},
      {GroupsErrorReason::chatBindForbidden, std::nullopt, u"This chat cannot be linked to the group"_s,
       check},
      {GroupsErrorReason::chatBindOutsider, std::nullopt,
       u"Someone in this chat is not a member of your organization — remove them from the chat first"_s,
       check},
      {GroupsErrorReason::chatNoOwner, std::nullopt, check,
       u"Select at least one leader, or join the chat yourself"_s},
      {GroupsErrorReason::forbidden, u"No rights"_s, u"No rights"_s, u"No rights"_s},
      {GroupsErrorReason::unknown, std::nullopt, check, check},
  };
  for (const Case& c : cases) {
    const GroupsException e(c.reason, c.message);
    EXPECT_EQ(groupChatsBindFailureText(en, e), c.bind) << toString(c.reason).toStdString();
    EXPECT_EQ(groupChatsCreateFailureText(en, e), c.create) << toString(c.reason).toStdString();
  }
}

TEST(GroupPublicLeaderNamesTest, FullNamesOfTheLeadersElseTheirFirstNames) {
  const auto leader = [](QString first, std::optional<QString> last) {
    api::GroupDirectoryLeader l;
    l.userId = 1;
    l.firstName = std::move(first);
    l.lastName = std::move(last);
    return l;
  };
  api::GroupPublicCard card;
  card.leaderFirstNames = {u"Anna"_s, u" "_s, u"Boris"_s};
  EXPECT_EQ(groupPublicLeaderNames(card), (QStringList{u"Anna"_s, u"Boris"_s})) << "no leaders list";
  card.leaders = QList<api::GroupDirectoryLeader>{leader(u"Anna"_s, u"Petrova"_s),
                                                  leader(u"Boris"_s, std::nullopt), leader(u" "_s, u" "_s)};
  EXPECT_EQ(groupPublicLeaderNames(card), (QStringList{u"Anna Petrova"_s, u"Boris"_s}));
  card.leaders = QList<api::GroupDirectoryLeader>{leader(u""_s, std::nullopt)};
  EXPECT_EQ(groupPublicLeaderNames(card), (QStringList{u"Anna"_s, u"Boris"_s}))
      << "a leaders list without a name falls back to the first names";
  card.leaders.reset();
  card.leaderFirstNames = {};
  EXPECT_EQ(groupPublicLeaderNames(card), QStringList());
}

}  // namespace group_chats_texts_test
}  // namespace halvoren
