#include "app/features/groups/presentation/detail/group_detail_rules.h"
#include "app/features/groups/presentation/chats/group_section_header.h"
#include "app/features/groups/presentation/detail/group_map_links.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/groups_detail_strings.h"
#include "app/l10n/groups_strings.h"
#include "app/l10n/locale_resolution.h"

#include "halvoren_api/model/groups_models.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

struct GroupTexts {
  GroupsStrings groups;
  GroupsDetailStrings detail;
};

GroupTexts groupTextsIn(const char* language) {
  const AppLocalizations& l10n = lookupAppLocalizations(QString::fromLatin1(language));
  return {GroupsStrings(l10n), GroupsDetailStrings(l10n)};
}

TEST(GroupDetailRulesTest, MessageTheLeaderIsOfferedToWhoIsNoLeaderOfAGroupWithLeaders) {
  struct Case {
    const char* name;
    std::optional<bool> viewerIsLeader;
    std::optional<qint64> me;
    QList<qint64> leaders;
    bool offered;
  };
  const Case cases[] = {
      {"a member, not among the leaders", std::nullopt, 42, {3}, true},
      {"a leader by the id list", std::nullopt, 3, {3, 4}, false},
      {"the card says no leader, though the list holds the viewer", false, 3, {3}, true},
      {"the card says leader", true, 42, {3}, false},
      {"no leaders at all", std::nullopt, 42, {}, false},
      {"no leaders, the card says no leader", false, 42, {}, false},
      {"the current user is not known yet", std::nullopt, std::nullopt, {3}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(offersLeaderContact(c.viewerIsLeader, c.me, c.leaders), c.offered) << c.name;
  }
}

TEST(GroupDetailRulesTest, APublicCardOffersContactOnlyWithKnownMembershipNoLeadershipAndANamedLeader) {
  struct Case {
    const char* name;
    std::optional<bool> member;
    std::optional<bool> leader;
    QStringList names;
    bool offered;
    bool publicAtOnce;
  };
  const Case cases[] = {
      {"outsider with a named leader", false, false, {u"Anna"_s}, true, true},
      {"membership unknown", std::nullopt, false, {u"Anna"_s}, false, true},
      {"the viewer leads it", false, true, {u"Anna"_s}, false, true},
      {"only empty first names", false, std::nullopt, {QString(), QString()}, false, true},
      {"a member's card", true, false, {u"Anna"_s}, true, false},
  };
  for (const Case& c : cases) {
    api::GroupPublicCard card;
    card.id = 42;
    card.viewerIsMember = c.member;
    card.viewerIsLeader = c.leader;
    card.leaderFirstNames = c.names;
    EXPECT_EQ(offersPublicLeaderContact(card), c.offered) << c.name;
    EXPECT_EQ(entryShowsPublicCard(&card), c.publicAtOnce) << c.name;
  }
  EXPECT_FALSE(entryShowsPublicCard(nullptr));
}

TEST(GroupDetailRulesTest, ScheduleAndRemindersRead) {
  SmallGroup group;
  group.dayOfWeek = 3;
  group.meetingTime = u"19:00"_s;
  group.attendanceEnabled = true;
  group.reminderOffsetMinutes = 21;
  const GroupTexts en = groupTextsIn("en");
  const GroupTexts ru = groupTextsIn("ru");
  EXPECT_EQ(groupScheduleText(en.groups, en.detail, group), u"Wednesday, 19:00 · weekly"_s);
  EXPECT_EQ(groupScheduleText(ru.groups, ru.detail, group), u"Среда, 19:00 · еженедельно"_s);
  group.meetingTime.reset();
  // The empty time leaves its separator in place.
  EXPECT_EQ(groupScheduleText(en.groups, en.detail, group), u"Wednesday,  · weekly"_s);
  group.dayOfWeek.reset();
  EXPECT_EQ(groupScheduleText(en.groups, en.detail, group), std::nullopt);

  struct Case {
    bool attendance;
    qint64 minutes;
    QString english;
    QString russian;
  };
  const Case reminders[] = {
      {true, 1, u"1 minute before the meeting"_s, u"За 1 минуту до встречи"_s},
      {true, 21, u"21 minutes before the meeting"_s, u"За 21 минуту до встречи"_s},
      {true, 90, u"90 minutes before the meeting"_s, u"За 90 минут до встречи"_s},
      {true, 3, u"3 minutes before the meeting"_s, u"За 3 минуты до встречи"_s},
      {false, 90, u"Off"_s, u"Выключены"_s},
  };
  for (const Case& c : reminders) {
    group.attendanceEnabled = c.attendance;
    group.reminderOffsetMinutes = c.minutes;
    EXPECT_EQ(groupRemindersText(en.groups, en.detail, group), c.english) << c.minutes;
    EXPECT_EQ(groupRemindersText(ru.groups, ru.detail, group), c.russian) << c.minutes;
  }
}

TEST(GroupDetailRulesTest, MembersAreNamedAndTitledByTheirPlaceInTheGroup) {
  const GroupTexts en = groupTextsIn("en");
  GroupMember leader;
  leader.isLeader = true;
  leader.isExternalGuest = true;
  GroupMember guest;
  guest.isExternalGuest = true;
  GroupMember member;
  EXPECT_EQ(groupMemberSubtitle(en.detail, leader), u"Group leader"_s);
  EXPECT_EQ(groupMemberSubtitle(en.detail, guest), u"Guest from another church"_s);
  EXPECT_EQ(groupMemberSubtitle(en.detail, member), u"Member"_s);
  EXPECT_EQ(groupPersonShownName(en.detail, QString()), u"Member"_s);
  EXPECT_EQ(groupPersonShownName(en.detail, u"@anna"_s), u"@anna"_s);
  // A leader never has a remove action, also for a manager.
  EXPECT_FALSE(groupMemberRemovable(true, leader));
  EXPECT_TRUE(groupMemberRemovable(true, member));
  EXPECT_FALSE(groupMemberRemovable(false, member));
}

TEST(GroupDetailRulesTest, CandidatesAlreadyInTheGroupAreNotOffered) {
  QList<GroupMemberCandidate> candidates;
  for (const auto& [id, first, last] : {std::tuple{5, u"Anna"_s, std::optional<QString>(u"Petrova"_s)},
                                        std::tuple{6, u"  "_s, std::optional(u"Ivanov"_s)},
                                        std::tuple{7, u"Boris"_s, std::optional<QString>()}}) {
    GroupMemberCandidate c;
    c.userId = id;
    c.firstName = first;
    c.lastName = last;
    c.displayTitle = u"Choir"_s;
    candidates.append(c);
  }
  GroupMember inGroup;
  inGroup.userId = 7;
  const QList<PickerPerson> withRoster = groupCandidatePeople(candidates, QList<GroupMember>{inGroup});
  ASSERT_EQ(withRoster.size(), 2);
  EXPECT_EQ(withRoster[0].name, u"Anna Petrova"_s);
  EXPECT_EQ(withRoster[0].subtitle, u"Choir"_s);
  EXPECT_EQ(withRoster[1].name, u"Ivanov"_s);
  // Everyone while the roster is unknown, in the server's order.
  const QList<PickerPerson> withoutRoster = groupCandidatePeople(candidates, std::nullopt);
  ASSERT_EQ(withoutRoster.size(), 3);
  EXPECT_EQ(withoutRoster[2].id, 7);
}

TEST(GroupDetailRulesTest, FailuresAndOutcomesOfMemberChangesAreWordedByReason) {
  const GroupTexts en = groupTextsIn("en");
  const GroupTexts ru = groupTextsIn("ru");
  struct Case {
    GroupsErrorReason reason;
    std::optional<QString> message;
    QString removal;
    QString adding;
  };
  const QString connection = u"Check your connection and try again."_s;
  const Case cases[] = {
      {GroupsErrorReason::memberIsLeader, u"server text"_s,
       u"This is a group leader — revoke the leadership first"_s, u"server text"_s},
      {GroupsErrorReason::lastOwner, std::nullopt,
       u"The group chat must keep an owner — transfer ownership to another participant first"_s, connection},
      {GroupsErrorReason::noChat, std::nullopt, connection,
       u"The group has no chat yet — create one, otherwise there is nowhere to add the member"_s},
      {GroupsErrorReason::participantNotEligible, u"x"_s, u"x"_s,
       u"Only members of your organization can be added. Guests from other organizations join a chat by "
       u"consent-gated invitation."_s},
      {GroupsErrorReason::forbidden, u"Not allowed"_s, u"Not allowed"_s, u"Not allowed"_s},
      {GroupsErrorReason::unknown, std::nullopt, connection, connection},
  };
  for (const Case& c : cases) {
    const GroupsException failure(c.reason, c.message);
    EXPECT_EQ(groupRemoveFailureText(en.detail, failure), c.removal) << toString(c.reason).toStdString();
    EXPECT_EQ(groupAddFailureText(en.detail, failure), c.adding) << toString(c.reason).toStdString();
  }
  EXPECT_EQ(groupRemoveFailureText(ru.detail, GroupsException(GroupsErrorReason::unknown)),
            u"Проверьте подключение и попробуйте ещё раз."_s);

  EXPECT_EQ(groupAddSuccessText(en.groups, en.detail, 0), u"Everyone picked is already in the group"_s);
  EXPECT_EQ(groupAddSuccessText(en.groups, en.detail, 1), u"Member added"_s);
  EXPECT_EQ(groupAddSuccessText(en.groups, en.detail, 3), u"Members added: 3"_s);
  EXPECT_EQ(groupAddSuccessText(ru.groups, ru.detail, 1), u"Участник добавлен"_s);
  EXPECT_EQ(groupAddSuccessText(ru.groups, ru.detail, 21), u"Добавлено участников: 21"_s);
  EXPECT_EQ(groupAddSuccessText(ru.groups, ru.detail, 0), u"Все выбранные уже состоят в группе"_s);
}

TEST(GroupMapLinksTest, RouteSearchAndPlaceLinks) {
  const QUrl origin(u"https://yandex.ru"_s);
  struct Coordinate {
    double value;
    QString text;
  };
  for (const Coordinate& c :
       {Coordinate{55.7558, u"55.7558"_s}, Coordinate{37.0, u"37.0"_s}, Coordinate{-0.5, u"-0.5"_s},
        Coordinate{0.00001, u"0.00001"_s}, Coordinate{180.0, u"180.0"_s}}) {
    EXPECT_EQ(mapCoordinateText(c.value), c.text);
  }
  EXPECT_EQ(yandexRouteUrl(origin, 55.7558, 37.0).toString(QUrl::FullyEncoded),
            u"https://yandex.ru/maps/?rtext=~55.7558,37.0"_s);
  EXPECT_EQ(yandexSearchUrl(origin, u"Tverskaya 1 & 2"_s).toString(QUrl::FullyEncoded),
            u"https://yandex.ru/maps/?text=Tverskaya%201%20%26%202"_s);
  EXPECT_EQ(yandexSearchUrl(origin, u"Тверская"_s).query(QUrl::FullyDecoded), u"text=Тверская"_s);

  struct Place {
    const char* name;
    std::optional<QString> address;
    std::optional<double> lat;
    std::optional<double> lng;
    std::optional<QString> link;
  };
  const Place places[] = {
      {"both coordinates: the route", u"Tverskaya 1"_s, 55.7558, 37.0,
       u"https://yandex.ru/maps/?rtext=~55.7558,37.0"_s},
      {"an address without coordinates: the trimmed search", u"  Tverskaya 1 "_s, std::nullopt, std::nullopt,
       u"https://yandex.ru/maps/?text=Tverskaya%201"_s},
      {"one coordinate only: the search", u"Tverskaya 1"_s, 55.7558, std::nullopt,
       u"https://yandex.ru/maps/?text=Tverskaya%201"_s},
      {"spaces only and no coordinates: none", u"   "_s, std::nullopt, std::nullopt, std::nullopt},
      {"nothing: none", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Place& p : places) {
    const std::optional<QUrl> link = yandexPlaceUrl(origin, p.address, p.lat, p.lng);
    EXPECT_EQ(link ? std::optional(link->toString(QUrl::FullyEncoded)) : std::nullopt, p.link) << p.name;
  }
}

TEST(GroupSectionHeaderTest, TheCaptionIsTheTitleInCapitalsWithItsCount) {
  EXPECT_EQ(GroupSectionHeader::captionOf(u"Leaders"_s, 3), u"LEADERS · 3"_s);
  EXPECT_EQ(GroupSectionHeader::captionOf(u"Лидеры"_s, std::nullopt), u"ЛИДЕРЫ"_s);
  EXPECT_EQ(GroupSectionHeader::captionOf(u"District leader"_s, 0), u"DISTRICT LEADER · 0"_s);
}

}  // namespace
}  // namespace halvoren
