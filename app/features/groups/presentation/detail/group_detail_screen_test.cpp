// ctest-label: realtime (the scripted server answers the member actions through the event loop)
#include "app/features/groups/presentation/detail/group_detail_screen.h"
#include "app/features/groups/presentation/chats/group_section_header.h"
#include "app/features/groups/presentation/detail/group_detail_entry_screen.h"
#include "app/features/groups/presentation/detail/group_detail_test_support.h"

#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/halvoren_info_row.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::GroupDetailFixture;
using testing::groupTestGroup;
using testing::groupTestMember;

class GroupDetailScreenTest : public GroupDetailFixture {
 protected:
  GroupDetailScreen* open(SmallGroupPtr group, std::optional<bool> viewerIsLeader = std::nullopt) {
    return place(new GroupDetailScreen(*container_, std::move(group), viewerIsLeader));
  }
  QString membersCount() {
    auto* row = find<HalvorenFormRow>(u"group-info-members"_s);
    auto* value = row ? dynamic_cast<KitLabel*>(row->valueWidget()) : nullptr;
    return value ? value->text() : u"<none>"_s;
  }
};

TEST_F(GroupDetailScreenTest, EditingAffordancesFollowTheViewersRole) {
  struct Case {
    GroupViewerRole role;
    bool edits;
  };
  const Case cases[] = {{GroupViewerRole::admin, true},
                        {GroupViewerRole::responsible, true},
                        {GroupViewerRole::leader, true},
                        {GroupViewerRole::member, false},
                        {GroupViewerRole::unknown, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(toString(c.role).toStdString());
    start();
    // A roster without leaders: an editor still sees the leaders header with its action, a member nothing.
    roster_->set({groupTestMember(5, u"Vera"_s)});
    responsibles_->set({});
    open(groupTestGroup(c.role));
    EXPECT_EQ(shown(u"group-detail-edit"_s), c.edits);
    EXPECT_EQ(shown(u"group-info-reminders"_s), c.edits);
    EXPECT_EQ(shown(u"group-people-leaders-header"_s), c.edits);
    if (c.edits) {
      EXPECT_EQ(find<GroupSectionHeader>(u"group-people-leaders-header"_s)->caption(), u"LEADERS"_s);
      EXPECT_TRUE(find<GroupSectionHeader>(u"group-people-leaders-header"_s)->hasOnTap());
    }
    EXPECT_TRUE(shown(u"group-info-members"_s));
    EXPECT_TRUE(shown(u"group-info-schedule"_s));
    releaseAll();
    window_.reset();
    container_.reset();
    settle();
  }
}

TEST_F(GroupDetailScreenTest, MessageTheLeaderAndDirectionsAreOfferedByLeadershipAndCoordinates) {
  struct Case {
    const char* name;
    QList<qint64> leaders;
    std::optional<bool> viewerIsLeader;
    bool coordinates;
    bool contact;
    bool route;
  };
  const Case cases[] = {
      {"a member of a led group", {3}, std::nullopt, true, true, true},
      {"a leader by the id list", {3, 42}, std::nullopt, true, false, true},
      {"the card says no leader though the list holds the viewer", {42}, false, true, true, true},
      {"a group without leaders", {}, std::nullopt, true, false, true},
      {"neither: nothing at all", {}, std::nullopt, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    roster_->set({});
    responsibles_->set({});
    SmallGroup g = *groupTestGroup(GroupViewerRole::member, c.leaders);
    if (!c.coordinates) {
      g.latitude.reset();
      g.longitude.reset();
    }
    open(std::make_shared<const SmallGroup>(g), c.viewerIsLeader);
    EXPECT_EQ(shown(u"group-contact-leader-button"_s), c.contact);
    EXPECT_EQ(shown(u"group-build-route-button"_s), c.route);
    if (c.contact) {
      click(u"group-contact-leader-button"_s);
      EXPECT_EQ(topLocation(), u"/groups/directory/7/contact"_s);
    }
    releaseAll();
    window_.reset();
    container_.reset();
    settle();
  }
}

TEST_F(GroupDetailScreenTest, TheMembersRowCountsTheRosterOnceItArrivesAndOpensTheMembersScreen) {
  start();
  responsibles_->set({});
  SmallGroupPtr group = groupTestGroup(GroupViewerRole::member);
  open(group);
  EXPECT_EQ(membersCount(), u"12"_s) << "memberCount while the roster loads";
  roster_->set({groupTestMember(3, u"Anna"_s, true), groupTestMember(5, u"Vera"_s)});
  releaseScripted(*roster_);
  settle();
  EXPECT_EQ(membersCount(), u"2"_s);
  EXPECT_TRUE(shown(u"group-people-leader-3"_s));
  click(u"group-info-members"_s);
  EXPECT_EQ(topLocation(), u"/groups/7/members"_s);
  EXPECT_EQ(topGroupExtra(), group);
}

TEST_F(GroupDetailScreenTest, DistrictLeadersShowOnlyWhenTheGroupHasThemAndOpenTheirProfile) {
  start();
  roster_->set({});
  GroupResponsible r;
  r.userId = 9;
  r.username = u"olga"_s;
  responsibles_->set({r});
  open(groupTestGroup(GroupViewerRole::member));
  EXPECT_EQ(find<GroupSectionHeader>(u"group-people-district-header"_s)->caption(), u"DISTRICT LEADER · 1"_s);
  click(u"group-people-district-9"_s);
  ASSERT_EQ(openedPeople_.size(), 1);
  EXPECT_EQ(openedPeople_[0].userId, 9);
  EXPECT_EQ(openedPeople_[0].displayName, u"@olga"_s);
  EXPECT_EQ(openedPeople_[0].subtitle, u"District leader"_s);
}

TEST_F(GroupDetailScreenTest, TheEditFormsSavedGroupReplacesTheShownOne) {
  start();
  roster_->set({});
  responsibles_->set({});
  auto* screen = open(groupTestGroup(GroupViewerRole::leader));
  click(u"group-detail-edit"_s);
  ASSERT_EQ(topLocation(), u"/groups/7/edit"_s);
  SmallGroup saved = *screen->group();
  saved.name = u"Renamed"_s;
  saved.attendanceEnabled = false;
  auto copy = std::make_shared<const SmallGroup>(saved);
  router_->pop(std::any(SmallGroupPtr(copy)));
  settle();
  EXPECT_EQ(screen->group(), copy);
  EXPECT_EQ(find<HalvorenInfoRow>(u"group-info-reminders"_s)->value(), u"Off"_s);
}

TEST_F(GroupDetailScreenTest, TheAddressOpensItsPlaceAndAFailureToOpenSaysSo) {
  start();
  roster_->set({});
  responsibles_->set({});
  open(groupTestGroup(GroupViewerRole::member));
  click(u"group-info-address"_s);
  ASSERT_EQ(launcher_->opened.size(), 1);
  EXPECT_EQ(launcher_->opened[0].toString(QUrl::FullyEncoded),
            u"https://yandex.ru/maps/?rtext=~55.7558,37.0"_s);
  launcher_->result = false;
  click(u"group-build-route-button"_s);
  EXPECT_EQ(shownToast(), u"Couldn't open the map"_s);
}

TEST_F(GroupDetailScreenTest, F5ReloadsThePeopleButNotTheGroupRecord) {
  start();
  roster_->set({});
  responsibles_->set({});
  auto* screen = open(groupTestGroup(GroupViewerRole::member));
  const int rosterReads = roster_->reads;
  const int responsibleReads = responsibles_->reads;
  screen->body()->refresh();
  settle();
  EXPECT_EQ(roster_->reads, rosterReads + 1);
  EXPECT_EQ(responsibles_->reads, responsibleReads + 1);
  EXPECT_EQ(byId_->reads, 0);
  EXPECT_TRUE(until([&] { return !screen->body()->isRefreshing(); }));
}

TEST_F(GroupDetailScreenTest, TheTasksSectionOfTheGroupIsPartOfThePage) {
  struct Built {
    QString type;
    qint64 id = 0;
    QString name;
  };
  auto built = std::make_shared<Built>();
  tasksBuilder_ = [built](foundation::ProviderContainer&, QString type, qint64 id, QString name,
                          QWidget* parent) -> QWidget* {
    *built = {type, id, name};
    auto* section = new QWidget(parent);
    section->setObjectName(u"scope-tasks-section"_s);
    section->setMinimumHeight(40);
    return section;
  };
  start();
  roster_->set({});
  responsibles_->set({});
  open(groupTestGroup(GroupViewerRole::member));
  EXPECT_TRUE(shown(u"scope-tasks-section"_s));
  EXPECT_EQ(built->type, u"GROUP"_s);
  EXPECT_EQ(built->id, 7);
  EXPECT_EQ(built->name, u"Alpha group"_s);
}

class GroupDetailEntryScreenTest : public GroupDetailFixture {
 protected:
  GroupDetailEntryScreen* open(std::shared_ptr<const api::GroupPublicCard> card) {
    return place(new GroupDetailEntryScreen(*container_, 42, std::move(card)));
  }
  static std::shared_ptr<const api::GroupPublicCard> card(std::optional<bool> member,
                                                          QStringList names = {u"Anna"_s}) {
    api::GroupPublicCard c;
    c.id = 42;
    c.name = u"Beta group"_s;
    c.viewerIsMember = member;
    c.viewerIsLeader = false;
    c.leaderFirstNames = std::move(names);
    return std::make_shared<const api::GroupPublicCard>(c);
  }
  SmallGroup loaded() {
    SmallGroup g = *groupTestGroup(GroupViewerRole::member);
    g.id = 42;
    return g;
  }
};

TEST_F(GroupDetailEntryScreenTest, ACardOfAGroupTheViewerIsNotInShowsItsPublicPageWithoutARequest) {
  start();
  auto* screen = open(card(false));
  EXPECT_EQ(screen->shown(), GroupDetailEntryScreen::Shown::publicCard);
  EXPECT_EQ(byId_->reads, 0);
  EXPECT_TRUE(shown(u"group-public-detail-42"_s));
  ASSERT_TRUE(shown(u"group-contact-leader-button"_s));
  click(u"group-contact-leader-button"_s);
  EXPECT_EQ(topLocation(), u"/groups/directory/42/contact"_s);
  ASSERT_NE(std::any_cast<std::shared_ptr<const api::GroupPublicCard>>(&router_->pages().last().state.extra),
            nullptr);
}

TEST_F(GroupDetailEntryScreenTest, UnknownMembershipOrUnnamedLeadersOfferNoLeaderContact) {
  for (auto c : {card(std::nullopt), card(false, {QString()})}) {
    start();
    open(c);
    EXPECT_TRUE(shown(u"group-public-detail-42"_s));
    EXPECT_FALSE(shown(u"group-contact-leader-button"_s));
    window_.reset();
    container_.reset();
    settle();
  }
}

TEST_F(GroupDetailEntryScreenTest, WhatTheEntryShowsFromTheGroupAndItsCard) {
  using Mode = testing::Scripted<SmallGroup>::Mode;
  struct Case {
    const char* name;
    bool withMemberCard;
    Mode group;
    Mode directory;
    GroupDetailEntryScreen::Shown shown;
  };
  const Case cases[] = {
      {"the group loads", false, Mode::value, Mode::wait, GroupDetailEntryScreen::Shown::group},
      {"a member's card and the group loads", true, Mode::value, Mode::wait,
       GroupDetailEntryScreen::Shown::group},
      {"loading", false, Mode::wait, Mode::wait, GroupDetailEntryScreen::Shown::loading},
      {"a member's card whose group fails: the error, never the public page", true, Mode::failure,
       Mode::value, GroupDetailEntryScreen::Shown::error},
      {"no card, the group fails, its directory card loads: the public page", false, Mode::failure,
       Mode::value, GroupDetailEntryScreen::Shown::publicCard},
      {"no card, both fail", false, Mode::failure, Mode::failure, GroupDetailEntryScreen::Shown::error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    roster_->set({});
    responsibles_->set({});
    byId_->reads = 0;
    byId_->mode = c.group;
    byId_->value = loaded();
    card_->mode = static_cast<testing::Scripted<api::GroupPublicCard>::Mode>(c.directory);
    card_->value = *card(true);
    auto* screen = open(c.withMemberCard ? card(true) : nullptr);
    EXPECT_EQ(screen->shown(), c.shown);
    EXPECT_EQ(byId_->reads, 1);
    if (c.shown == GroupDetailEntryScreen::Shown::loading) {
      EXPECT_TRUE(shown(u"group-detail-loading"_s));
    }
    if (c.shown == GroupDetailEntryScreen::Shown::group) {
      EXPECT_TRUE(shown(u"group-detail"_s));
    }
    if (c.shown == GroupDetailEntryScreen::Shown::publicCard) {
      EXPECT_TRUE(shown(u"group-public-detail-42"_s));
    }
    if (c.shown == GroupDetailEntryScreen::Shown::error) {
      EXPECT_TRUE(shown(u"group-detail-retry"_s));
    }
    releaseAll();
    window_.reset();
    container_.reset();
    settle();
  }
}

TEST_F(GroupDetailEntryScreenTest, RetryReadsBothAgainAndASyncingListSaysItRetriesInstead) {
  start();
  byId_->fail();
  card_->fail();
  auto* screen = open(nullptr);
  ASSERT_EQ(screen->shown(), GroupDetailEntryScreen::Shown::error);
  byId_->set(loaded());
  roster_->set({});
  responsibles_->set({});
  click(u"group-detail-retry"_s);
  EXPECT_EQ(byId_->reads, 2);
  EXPECT_EQ(screen->shown(), GroupDetailEntryScreen::Shown::group);

  window_.reset();
  container_.reset();
  settle();
  start();
  byId_->fail();
  byId_->reads = 0;
  card_->fail();
  open(nullptr);
  container_->read(listSyncStatusProvider(u"groups"_s).notifier())->set(SyncStatus::syncingStatus());
  settle();
  EXPECT_TRUE(shown(u"group-detail-retrying"_s));
  EXPECT_FALSE(shown(u"group-detail-retry"_s));
}

}  // namespace
}  // namespace halvoren
