// The rules of a ministry's page and its people screens: children by name, who sees which people block, who
// may write to a directory ministry's leaders, the people the pickers offer, and the texts of refusals (the
// last leader's among them) in both languages.
#include "app/features/ministries/presentation/detail/ministry_detail_rules.h"
#include "app/features/ministries/domain/ministries_directory_exception.h"
#include "app/features/ministries/presentation/detail/ministry_detail_loader_screen.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"
#include "app/l10n/ministries_detail_strings.h"

#include "halvoren_api/model/workspaces_models.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

MinistriesDetailStrings textsIn(const char* language) {
  return MinistriesDetailStrings(lookupAppLocalizations(QString::fromLatin1(language)));
}

Ministry ministry(qint64 id, const QString& name, std::optional<qint64> parentId = std::nullopt,
                  MinistryViewerRole role = MinistryViewerRole::member) {
  Ministry m;
  m.id = id;
  m.name = name;
  m.parentId = parentId;
  m.viewerRole = role;
  return m;
}

MinistryMember member(qint64 id, std::optional<QString> first, std::optional<QString> status = u"MEMBER"_s,
                      bool leader = false) {
  MinistryMember m;
  m.userId = id;
  m.firstName = std::move(first);
  m.membershipStatus = std::move(status);
  m.isLeader = leader;
  return m;
}

MinistryMemberCandidate candidate(qint64 id, const QString& first, const QString& status = u"MEMBER"_s,
                                  std::optional<QString> title = std::nullopt) {
  MinistryMemberCandidate c;
  c.userId = id;
  c.firstName = first;
  c.membershipStatus = status;
  c.displayTitle = std::move(title);
  return c;
}

QStringList namesOf(const QList<Ministry>& ministries) {
  QStringList names;
  for (const Ministry& m : ministries) names << m.name;
  return names;
}

QStringList peopleOf(const QList<PickerPerson>& people) {
  QStringList out;
  for (const PickerPerson& p : people)
    out << QString::number(p.id) + u':' + p.name + u'/' + p.subtitle.value_or(u"-"_s);
  return out;
}

TEST(MinistryDetailRulesTest, ChildrenAreTheListsMinistriesUnderThisOneByLowerCasedName) {
  const QList<Ministry> list = {ministry(1, u"Worship"_s),          ministry(2, u"choir"_s, 1),
                                ministry(3, u"Band"_s, 1),          ministry(4, u"Youth"_s),
                                ministry(5, u"Altar servers"_s, 4), ministry(6, u"Audio"_s, 1)};
  EXPECT_EQ(namesOf(ministryChildren(list, 1)), (QStringList{u"Audio"_s, u"Band"_s, u"choir"_s}));
  EXPECT_EQ(ministryChildren(list, 4).size(), 1);
  EXPECT_TRUE(ministryChildren(list, 5).isEmpty());
  EXPECT_TRUE(ministryChildren({}, 1).isEmpty()) << "no children while the list is not loaded";

  EXPECT_EQ(ministryParentIn(list, ministry(9, u"Sound"_s, 4))->name, u"Youth"_s);
  EXPECT_EQ(ministryParentIn(list, ministry(9, u"Sound"_s, 999)), std::nullopt)
      << "a parent that is not in the list shows no parent row";
  EXPECT_EQ(ministryParentIn(list, ministry(9, u"Sound"_s)), std::nullopt);
}

TEST(MinistryDetailRulesTest, PeopleBlocksStandForTheRolesThatMayEditThem) {
  struct Case {
    MinistryViewerRole role;
    qsizetype count;
    bool responsibles;
    bool leaders;
  };
  const Case cases[] = {
      {MinistryViewerRole::member, 0, false, false},     {MinistryViewerRole::member, 1, true, true},
      {MinistryViewerRole::unknown, 0, false, false},    {MinistryViewerRole::leader, 0, false, true},
      {MinistryViewerRole::responsible, 0, false, true}, {MinistryViewerRole::admin, 0, true, true},
  };
  for (const Case& c : cases) {
    const Ministry m = ministry(1, u"Choir"_s, std::nullopt, c.role);
    EXPECT_EQ(showsResponsiblesBlock(m, c.count), c.responsibles) << int(c.role) << " " << c.count;
    EXPECT_EQ(showsLeadersBlock(m, c.count), c.leaders) << int(c.role) << " " << c.count;
  }
}

TEST(MinistryDetailRulesTest, OnlyAnOutsiderWritesAndOnlyToLeadersWithAFirstName) {
  const auto cardWith = [](QList<const char*> firstNames, bool isMember, bool isLeader) {
    api::MinistryDirectoryCard card;
    card.id = 12;
    card.name = u"Choir"_s;
    qint64 id = 100;
    for (const char* first : firstNames) {
      api::MinistryDirectoryLeader leader;
      leader.userId = ++id;
      leader.firstName = QString::fromUtf8(first);
      card.leaders.append(leader);
    }
    card.viewerIsMember = isMember;
    card.viewerIsLeader = isLeader;
    return card;
  };
  struct Case {
    const char* what;
    api::MinistryDirectoryCard card;
    bool allowed;
    QStringList names;
  };
  const Case cases[] = {
      {"an outsider, two leaders, one unnamed",
       cardWith({"Anna", "", "Boris"}, false, false),
       true,
       {u"Anna"_s, u"Boris"_s}},
      {"leaders without first names", cardWith({"", ""}, false, false), false, {}},
      {"no leaders", cardWith({}, false, false), false, {}},
      {"already a member", cardWith({"Anna"}, true, false), false, {u"Anna"_s}},
      {"the viewer leads it", cardWith({"Anna"}, false, true), false, {u"Anna"_s}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ministryPublicAllowsContact(c.card), c.allowed) << c.what;
    EXPECT_EQ(ministryContactLeaderNames(c.card), c.names) << c.what;
  }
}

TEST(MinistryDetailRulesTest, LeaderOptionsPutTheRosterFirstWithoutGuestsAndEachPersonOnce) {
  const MinistriesDetailStrings s = textsIn("en");
  QList<MinistryMember> roster = {member(1, u"Anna"_s, u"MEMBER"_s, true), member(2, u"Gosha"_s, u"GUEST"_s),
                                  member(3, u"Boris"_s), member(4, u"Vera"_s, std::nullopt),
                                  member(5, std::nullopt, u"ORG_STAFF"_s)};
  roster[4].username = u"sam"_s;
  const QList<MinistryMemberCandidate> candidates = {
      candidate(3, u"Boris"_s, u"MEMBER"_s, u"Deacon"_s), candidate(6, u"Dina"_s, u"EXTERNAL_GUEST"_s),
      candidate(7, u"Egor"_s, u"MEMBER"_s, u"Choir singer"_s), candidate(8, u"  "_s)};
  EXPECT_EQ(peopleOf(ministryLeaderOptions(s, roster, candidates, QString())),
            (QStringList{u"1:Anna/Ministry leader"_s, u"3:Boris/Member"_s, u"5:@sam/Member"_s,
                         u"7:Egor/Choir singer"_s, u"8:Member/Member"_s}))
      << "a guest or a member without a status is not offered; Boris once, with the roster's line";
  EXPECT_EQ(peopleOf(ministryLeaderOptions(s, roster, {}, u"  BOR "_s)), QStringList{u"3:Boris/Member"_s});
  EXPECT_EQ(peopleOf(ministryLeaderSelection(s, roster)), QStringList{u"1:Anna/Ministry leader"_s});
}

TEST(MinistryDetailRulesTest, AddMembersNeverOffersSomebodyAlreadyInTheMinistry) {
  const QList<MinistryMemberCandidate> candidates = {candidate(1, u"Anna"_s, u"MEMBER"_s, u"Usher"_s),
                                                     candidate(2, u"Boris"_s)};
  EXPECT_EQ(peopleOf(ministryCandidatePeople(candidates, QList<MinistryMember>{member(1, u"Anna"_s)})),
            QStringList{u"2:Boris/-"_s});
  EXPECT_EQ(ministryCandidatePeople(candidates, std::nullopt).size(), 2);

  api::WorkspaceMemberResponse guest;
  guest.userId = 9;
  guest.firstName = u"Gosha"_s;
  guest.status = u"GUEST"_s;
  api::WorkspaceMemberResponse staff;
  staff.userId = 10;
  staff.firstName = u"Nina"_s;
  staff.lastName = u"Orlova"_s;
  staff.username = u"nina"_s;
  staff.status = u"ORG_STAFF"_s;
  EXPECT_EQ(peopleOf(ministryResponsibleOptions({guest, staff})), QStringList{u"10:Nina Orlova/@nina"_s});
}

TEST(MinistryDetailRulesTest, RefusalsOfThePeopleScreensReadByReasonInBothLanguages) {
  struct Case {
    const char* language;
    QString (*text)(const MinistriesDetailStrings&, const MinistriesException&);
    MinistriesErrorReason reason;
    std::optional<QString> message;
    QString expected;
  };
  const Case cases[] = {
      {"en", ministryLeaderFailureText, MinistriesErrorReason::lastLeader, u"server"_s,
       u"The last leader of a ministry cannot be removed"_s},
      {"ru", ministryLeaderFailureText, MinistriesErrorReason::lastLeader, std::nullopt,
       u"Нельзя убрать последнего лидера служения"_s},
      {"en", ministryLeaderFailureText, MinistriesErrorReason::forbidden, u"Only admins"_s, u"Only admins"_s},
      {"en", ministryLeaderFailureText, MinistriesErrorReason::unknown, std::nullopt,
       u"Check your connection and try again."_s},
      {"en", ministryRemoveFailureText, MinistriesErrorReason::memberIsLeader, std::nullopt,
       u"This is a ministry leader — remove the leadership first"_s},
      {"ru", ministryRemoveFailureText, MinistriesErrorReason::lastOwner, std::nullopt,
       u"У чата служения должен остаться владелец — сначала передайте владение другому участнику"_s},
      {"en", ministryAddFailureText, MinistriesErrorReason::noChat, std::nullopt,
       u"The ministry has no chat yet — create one, otherwise there is nowhere to add people"_s},
      {"en", ministryAddFailureText, MinistriesErrorReason::participantNotEligible, std::nullopt,
       u"Only members of your organization can be added. Guests from other organizations join a chat by a "
       u"consent-gated invite."_s},
      {"ru", ministryAddFailureText, MinistriesErrorReason::memberNotInWorkspace, std::nullopt,
       u"Проверьте подключение и попробуйте ещё раз."_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.text(textsIn(c.language), MinistriesException(c.reason, c.message)), c.expected)
        << c.language << " " << toString(c.reason).toStdString();
  }
}

TEST(MinistryDetailRulesTest, AFailedMessageToTheLeadersReadsByTheDirectorysReason) {
  using R = MinistriesDirectoryErrorReason;
  struct Case {
    std::exception_ptr failure;
    QString expected;
  };
  const auto refused = [](R reason, std::optional<QString> message = std::nullopt) {
    return std::make_exception_ptr(MinistriesDirectoryException(reason, std::move(message)));
  };
  const Case cases[] = {
      {refused(R::noWorkspace), u"Join an organization to browse its ministries"_s},
      {refused(R::moduleDisabled), u"The ministries module is turned off"_s},
      {refused(R::notInDirectory), u"This ministry is no longer available."_s},
      {refused(R::noLeader), u"This ministry doesn't have a leader who can take the message yet."_s},
      {refused(R::selfLeader, u"server"_s), u"You lead this ministry — you can't message yourself."_s},
      {refused(R::messageTooShort), u"The message is too short — at least 10 characters."_s},
      {refused(R::unknown, u"Too many messages today"_s), u"Too many messages today"_s},
      {refused(R::unknown, u"  "_s), u"Couldn't send the message. Please try again."_s},
      {std::make_exception_ptr(std::runtime_error("boom")),
       u"Couldn't send the message. Please try again."_s},
  };
  for (const Case& c : cases) EXPECT_EQ(ministryContactFailureText(textsIn("en"), c.failure), c.expected);
  EXPECT_EQ(ministryContactFailureText(textsIn("ru"), refused(R::selfLeader)),
            u"Вы лидер этого служения — написать самому себе нельзя."_s);
}

TEST(MinistryDetailRulesTest, OnlyNotFoundAndForbiddenFallBackToTheDirectory) {
  struct Case {
    std::exception_ptr failure;
    bool fallsBack;
  };
  const auto refused = [](MinistriesErrorReason reason) {
    return std::make_exception_ptr(MinistriesException(reason, std::nullopt));
  };
  const Case cases[] = {
      {refused(MinistriesErrorReason::notFound), true},
      {refused(MinistriesErrorReason::forbidden), true},
      {refused(MinistriesErrorReason::moduleDisabled), false},
      {refused(MinistriesErrorReason::unknown), false},
      {refused(MinistriesErrorReason::unauthorized), false},
      {refused(MinistriesErrorReason::rateLimited), false},
      {std::make_exception_ptr(std::runtime_error("decode")), false},
      {nullptr, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ministryFailureFallsBackToDirectory(c.failure), c.fallsBack);
}

}  // namespace
}  // namespace halvoren
