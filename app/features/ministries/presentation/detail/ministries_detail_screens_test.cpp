// The ministry's screens against a scripted server: the loader's fallback table, what each role sees on the
// page, the member count and the children, removing a member, the last leader's refusal, the add-members
// search delay and its count texts, and the message to the leaders handing over to the chat.
#include "app/features/ministries/presentation/detail/add_ministry_members_screen.h"
#include "app/features/ministries/presentation/detail/manage_ministry_leaders_screen.h"
#include "app/features/ministries/presentation/detail/ministries_detail_test_support.h"
#include "app/features/ministries/presentation/detail/ministry_contact_leaders_screen.h"
#include "app/features/ministries/presentation/detail/ministry_detail_loader_screen.h"
#include "app/features/ministries/presentation/detail/ministry_detail_screen.h"
#include "app/features/ministries/presentation/detail/ministry_members_screen.h"
#include "app/features/ministries/presentation/widgets/ministry_person_row.h"
#include "app/features/ministries/presentation/widgets/ministry_section_header.h"

#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"

#include <QtTest/QTest>
#include <QtWidgets/QPlainTextEdit>

namespace halvoren::testing {
namespace {

using namespace Qt::StringLiterals;
using foundation::FakeReply;
using foundation::Json;
using Shown = MinistryDetailLoaderScreen::Shown;

const QString kMinistry = u"GET /api/v1/ministries/7"_s;
const QString kCard = u"GET /api/v1/ministries/directory/7"_s;
const QString kMembers = u"GET /api/v1/ministries/7/members"_s;
const QString kResponsibles = u"GET /api/v1/ministries/7/responsibles"_s;
const QString kChats = u"GET /api/v1/ministries/7/chats"_s;

Json cardJson(bool isMember = false) {
  return {{"id", 7},
          {"name", "Choir"},
          {"description", "We sing on Sundays."},
          {"leaders", Json::array({{{"userId", 3}, {"firstName", "Anna"}, {"lastName", "Petrova"}}})},
          {"viewerIsMember", isMember},
          {"viewerIsLeader", false}};
}

class MinistriesDetailScreensTest : public MinistriesDetailFixture {
 protected:
  void SetUp() override {
    answer(kMembers, ok(Json::array({memberJson(3, "Anna", true), memberJson(5, "Boris")})));
    answer(kResponsibles, ok(Json::array()));
    answer(kChats, ok(Json::array()));
  }
  MinistryPtr ministryPtr(const char* role = "MEMBER") {
    return std::make_shared<const Ministry>(ministryOf(7, "Choir", role));
  }
};

TEST_F(MinistriesDetailScreensTest, TheLoaderFallsBackToTheDirectoryOnlyForNotFoundOrForbidden) {
  struct Case {
    const char* what;
    FakeReply reply;
    Shown shown;
    const char* key;
  };
  const Case cases[] = {
      {"read", ok(ministryJson(7, "Choir")), Shown::ministry, "ministry-detail"},
      {"404 without a code", refusal(404, nullptr), Shown::publicCard, "ministry-public-detail-7"},
      {"the ministry's own not-found code", refusal(400, "MINISTRY.NOT_FOUND"), Shown::publicCard,
       "ministry-public-detail-7"},
      {"403 without a known code", refusal(403, "WORKSPACE.FORBIDDEN"), Shown::publicCard,
       "ministry-public-detail-7"},
      {"module switched off", refusal(403, "MINISTRY.MODULE_DISABLED"), Shown::error,
       "ministry-detail-retry"},
      {"no reply at all", FakeReply::fail(foundation::HttpErrorKind::connectionError, u"offline"_s),
       Shown::error, "ministry-detail-retry"},
      {"server failure", refusal(500, "INTERNAL"), Shown::error, "ministry-detail-retry"},
  };
  for (const Case& c : cases) {
    routes_.clear();
    serverHits_.clear();
    SetUp();
    answer(kMinistry, c.reply);
    answer(kCard, ok(cardJson()));
    start();
    auto* loader = place(new MinistryDetailLoaderScreen(*container_, 7));
    until([&] { return loader->shown() != Shown::loading; });
    settle();
    EXPECT_EQ(loader->shown(), c.shown) << c.what;
    EXPECT_TRUE(shown(QString::fromLatin1(c.key))) << c.what;
    if (c.shown == Shown::error) {
      EXPECT_EQ(find<KitLabel>(u"ministry-detail-error-title"_s)->text(), u"Couldn't load ministries"_s);
      EXPECT_FALSE(serverHits_.contains(kCard)) << c.what << ": the directory is not asked";
    }
    delete loader;
    settle();
  }
}

TEST_F(MinistriesDetailScreensTest, RetryReadsTheMinistryAgainAndAFailedCardRetriesBoth) {
  answer(kMinistry, refusal(500, "INTERNAL"));
  start();
  auto* loader = place(new MinistryDetailLoaderScreen(*container_, 7));
  until([&] { return loader->shown() == Shown::error; });
  answer(kMinistry, ok(ministryJson(7, "Choir")));
  click(u"ministry-detail-retry"_s);
  until([&] { return loader->shown() == Shown::ministry; });
  EXPECT_TRUE(shown(u"ministry-detail"_s));

  // Not permitted, and the directory card fails too: its Retry starts again from the ministry.
  delete loader;
  routes_.clear();
  SetUp();
  answer(kMinistry, refusal(403, nullptr));
  answer(kCard, refusal(500, "INTERNAL"));
  start();
  serverHits_.clear();
  loader = place(new MinistryDetailLoaderScreen(*container_, 7));
  until([&] { return loader->shown() == Shown::error; });
  EXPECT_EQ(serverHits_.count(kMinistry), 1);
  EXPECT_EQ(serverHits_.count(kCard), 1);
  answer(kCard, ok(cardJson()));
  click(u"ministry-detail-retry"_s);
  until([&] { return loader->shown() == Shown::publicCard; });
  EXPECT_EQ(serverHits_.count(kMinistry), 2) << "the ministry is read again first";
  EXPECT_EQ(serverHits_.count(kCard), 2);
  EXPECT_TRUE(shown(u"ministry-public-contact-cta"_s));
  delete loader;
}

TEST_F(MinistriesDetailScreensTest, EachRoleSeesItsOwnControls) {
  struct Case {
    const char* role;
    bool responsibles;  // Anna is the only leader; there is no responsible minister
    bool editPill;
    bool attendance;
    bool leadersEdit;
    bool responsiblesBlock;
    bool responsiblesEdit;
  };
  const Case cases[] = {
      {"MEMBER", false, false, false, false, false, false},
      {"LEADER", false, true, true, true, false, false},
      {"RESPONSIBLE", false, true, true, true, false, false},
      {"ADMIN", false, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    start();
    auto* page = place(new MinistryDetailScreen(*container_, *ministryPtr(c.role)));
    until([&] { return shown(u"ministry-people-leader-3"_s); });
    EXPECT_EQ(shown(u"ministry-detail-edit"_s), c.editPill) << c.role;
    EXPECT_EQ(shown(u"ministry-info-attendance"_s), c.attendance) << c.role;
    auto* leaders = find<MinistrySectionHeader>(u"ministry-people-leaders-header"_s);
    ASSERT_TRUE(leaders) << c.role;
    EXPECT_EQ(leaders->caption(), u"LEADERS · 1"_s) << c.role;
    EXPECT_EQ(leaders->hasAction(), c.leadersEdit) << c.role;
    auto* responsibles = find<MinistrySectionHeader>(u"ministry-people-responsibles-header"_s);
    EXPECT_EQ(responsibles != nullptr, c.responsiblesBlock) << c.role;
    if (responsibles) {
      EXPECT_EQ(responsibles->hasAction(), c.responsiblesEdit) << c.role;
    }
    EXPECT_EQ(tasksScopes_.last(), u"MINISTRY:7:Choir"_s);
    delete page;
    settle();
  }

  // A member of a ministry without leaders sees no leaders block at all.
  answer(kMembers, ok(Json::array({memberJson(5, "Boris")})));
  start();
  place(new MinistryDetailScreen(*container_, *ministryPtr("MEMBER")));
  until([&] { return serverHits_.contains(kMembers); });
  settle();
  EXPECT_FALSE(shown(u"ministry-people-leaders-header"_s));
}

TEST_F(MinistriesDetailScreensTest, F5OnThePageReadsItsPeopleAndChatsAgainButNotTheMinistry) {
  start();
  place(new MinistryDetailScreen(*container_, *ministryPtr()));
  until([&] { return shown(u"ministry-people-leader-3"_s); });
  auto memberValue = [&] {
    auto* row = find<HalvorenFormRow>(u"ministry-info-members"_s);
    auto* value = row ? dynamic_cast<KitLabel*>(row->valueWidget()) : nullptr;
    return value ? value->text() : QString();
  };
  EXPECT_EQ(memberValue(), u"2"_s);
  const qsizetype members = serverHits_.count(kMembers);
  const qsizetype responsibles = serverHits_.count(kResponsibles);
  const qsizetype chats = serverHits_.count(kChats);
  answer(kMembers,
         ok(Json::array({memberJson(3, "Anna", true), memberJson(5, "Boris"), memberJson(6, "Vera")})));

  QWidget* page = find(u"ministry-detail"_s);
  ASSERT_TRUE(page);
  page->setFocus();
  QTest::keyClick(page, Qt::Key_F5);
  until([&] { return memberValue() == u"3"_s; });
  EXPECT_EQ(memberValue(), u"3"_s) << "the page shows the roster read again";
  EXPECT_EQ(serverHits_.count(kMembers), members + 1);
  EXPECT_EQ(serverHits_.count(kResponsibles), responsibles + 1);
  EXPECT_EQ(serverHits_.count(kChats), chats + 1);
  EXPECT_FALSE(serverHits_.contains(kMinistry)) << "the ministry itself is not read again";
}

TEST_F(MinistriesDetailScreensTest, TheEditFormsSavedCopyReplacesThePageAndLeavingItChangesNothing) {
  start();
  auto* screen = place(new MinistryDetailScreen(*container_, *ministryPtr("LEADER")));
  until([&] { return shown(u"ministry-detail-edit"_s); });
  auto description = [&] {
    QWidget* card = find(u"ministry-detail-description"_s);
    const QList<KitLabel*> labels = card ? card->findChildren<KitLabel*>() : QList<KitLabel*>{};
    return labels.isEmpty() ? QString() : labels.first()->text();
  };
  const QString before = description();

  click(u"ministry-detail-edit"_s);
  ASSERT_EQ(topLocation(), u"/ministries/7/edit"_s);
  router_->pop(std::any());
  settle();
  EXPECT_EQ(screen->ministry().name, u"Choir"_s) << "left without saving";
  EXPECT_EQ(description(), before);

  click(u"ministry-detail-edit"_s);
  ASSERT_EQ(topLocation(), u"/ministries/7/edit"_s);
  Ministry saved = screen->ministry();
  saved.name = u"Chamber choir"_s;
  saved.description = u"We sing on Saturdays."_s;
  router_->pop(std::any(saved));
  settle();
  EXPECT_EQ(screen->ministry().name, u"Chamber choir"_s);
  EXPECT_EQ(description(), u"We sing on Saturdays."_s) << "the page is built again from the saved copy";
}

TEST_F(MinistriesDetailScreensTest, TheMemberCountIsStoredUntilTheRosterComesAndChildrenGoByName) {
  list_ = {ministryOf(7, "Choir"), ministryOf(11, "youth choir", "MEMBER", 7),
           ministryOf(12, "Altos", "MEMBER", 7), ministryOf(13, "Worship")};
  serverDelay_ = std::chrono::seconds(1);
  start();
  place(new MinistryDetailScreen(*container_, ministryOf(7, "Choir", "MEMBER", std::nullopt, 40)));
  auto memberValue = [&] {
    auto* row = find<HalvorenFormRow>(u"ministry-info-members"_s);
    auto* value = row ? dynamic_cast<KitLabel*>(row->valueWidget()) : nullptr;
    return value ? value->text() : QString();
  };
  EXPECT_EQ(memberValue(), u"40"_s) << "the stored count while the roster loads";
  clock_.advance(std::chrono::seconds(1));
  until([&] { return memberValue() == u"2"_s; });
  EXPECT_EQ(memberValue(), u"2"_s);

  auto* children = find<MinistrySectionHeader>(u"ministry-children-header"_s);
  ASSERT_TRUE(children);
  EXPECT_EQ(children->caption(), u"CHILD MINISTRIES · 2"_s);
  QWidget* altos = find(u"ministry-child-12"_s);
  QWidget* youth = find(u"ministry-child-11"_s);
  ASSERT_TRUE(altos && youth);
  EXPECT_LT(altos->mapTo(window_.get(), QPoint()).y(), youth->mapTo(window_.get(), QPoint()).y());
  EXPECT_FALSE(shown(u"ministry-info-parent"_s));
  click(u"ministry-child-12"_s);
  EXPECT_EQ(topLocation(), u"/ministries/12"_s);
}

TEST_F(MinistriesDetailScreensTest, OnlyAManagerRemovesAndNeverALeader) {
  struct Case {
    const char* what;
    QSet<QString> permissions;
    std::optional<qint64> me;
    bool manages;
  };
  const Case cases[] = {
      {"members and ministries", {u"ministry:member:manage"_s, u"ministry:ministry:manage"_s}, 42, true},
      {"members only, a leader here", {u"ministry:member:manage"_s}, 3, true},
      {"members only, not a leader here", {u"ministry:member:manage"_s}, 42, false},
      {"ministries only", {u"ministry:ministry:manage"_s}, 3, false},
  };
  for (const Case& c : cases) {
    permissions_ = c.permissions;
    me_ = c.me;
    start();
    auto* screen = place(new MinistryMembersScreen(*container_, ministryPtr()));
    until([&] { return shown(u"ministry-member-5"_s); });
    EXPECT_EQ(shown(u"ministry-members-add"_s), c.manages) << c.what;
    EXPECT_EQ(shown(u"ministry-member-5-action"_s), c.manages) << c.what;
    EXPECT_FALSE(shown(u"ministry-member-3-action"_s)) << c.what << ": a leader's row never has one";
    delete screen;
    settle();
  }
}

TEST_F(MinistriesDetailScreensTest, RemovingAMemberAsksThenTellsByTheServersAnswer) {
  permissions_ = {u"ministry:member:manage"_s, u"ministry:ministry:manage"_s};
  struct Case {
    FakeReply reply;
    QString toast;
  };
  const Case cases[] = {
      {ok(nullptr), u"Member removed from the ministry"_s},
      {refusal(409, "MESSENGER.LAST_OWNER"),
       u"A ministry chat must keep an owner — transfer ownership to someone else first"_s},
      {refusal(409, "SOMETHING.ELSE", "Not now"), u"Not now"_s},
  };
  for (const Case& c : cases) {
    answer(u"DELETE /api/v1/ministries/7/members/5"_s, c.reply);
    start();
    auto* screen = place(new MinistryMembersScreen(*container_, ministryPtr()));
    until([&] { return shown(u"ministry-member-5-action"_s); });
    click(u"ministry-member-5-action"_s);
    until([&] { return shown(u"ministry-member-remove-confirm"_s); });
    click(u"ministry-member-remove-confirm"_s);
    until([&] { return !shownToast().isEmpty(); });
    EXPECT_EQ(shownToast(), c.toast);
    EXPECT_TRUE(serverHits_.contains(u"DELETE /api/v1/ministries/7/members/5"_s));
    delete screen;
    settle();
  }
}

TEST_F(MinistriesDetailScreensTest, TheLastLeaderCannotBeDismissedAndStaysSelected) {
  answer(kMembers, ok(Json::array({memberJson(3, "Anna", true), memberJson(5, "Boris")})));
  answer(u"GET /api/v1/ministries/7/member-candidates"_s, ok(Json::array()));
  answer(u"DELETE /api/v1/ministries/7/leaders/3"_s, refusal(409, "MINISTRY.LAST_LEADER", "last"));
  start();
  auto* screen = place(new ManageMinistryLeadersScreen(*container_, ministryPtr("LEADER")));
  until([&] { return shown(u"selected-chip-3"_s); });
  foundation::spawn(screen->toggle(PickerPerson{.id = 3, .name = u"Anna"_s}), "[Test]");
  until([&] { return !shownToast().isEmpty(); });
  EXPECT_EQ(shownToast(), u"The last leader of a ministry cannot be removed"_s);
  EXPECT_TRUE(shown(u"selected-chip-3"_s));
}

TEST_F(MinistriesDetailScreensTest, TypingAsksForCandidatesOnce300MsAfterTheLastKeyAndKeepsTheChosen) {
  answer(u"GET /api/v1/ministries/7/member-candidates"_s,
         ok(Json::array({{{"userId", 8}, {"firstName", "Vera"}, {"membershipStatus", "MEMBER"}},
                         {{"userId", 5}, {"firstName", "Boris"}, {"membershipStatus", "MEMBER"}}})));
  start();
  auto* screen = place(new AddMinistryMembersScreen(*container_, ministryPtr("LEADER")));
  until([&] { return shown(u"pick-8"_s); });
  EXPECT_FALSE(shown(u"pick-5"_s)) << "Boris is in the ministry already";
  screen->toggle(PickerPerson{.id = 8, .name = u"Vera"_s});
  const auto asked = [&] { return serverHits_.filter(u"member-candidates"_s).size(); };
  const qsizetype before = asked();
  for (const QString& text : {u"V"_s, u"Ve"_s, u"Ver"_s}) {
    screen->onQueryChanged(text);
    clock_.advance(std::chrono::milliseconds(200));
    settle();
  }
  EXPECT_EQ(asked(), before) << "nothing while typing";
  clock_.advance(std::chrono::milliseconds(100));
  settle();
  until([&] { return asked() == before + 1; });
  EXPECT_EQ(serverHits_.filter(u"member-candidates"_s).last().contains(u"Ver"_s), true);
  EXPECT_EQ(screen->selectedIds(), QList<qint64>{8});
  EXPECT_TRUE(shown(u"selected-chip-8"_s)) << "the chosen stay in the strip";
}

TEST_F(MinistriesDetailScreensTest, AddingSaysHowManyCameInAndReturnsToTheMembers) {
  struct Case {
    const char* language;
    Json added;
    QString toast;
  };
  const Case cases[] = {
      {"en", Json::array({8}), u"Member added"_s},
      {"en", Json::array({8, 9, 10}), u"Members added: 3"_s},
      {"ru", Json::array({8}), u"Участник добавлен"_s},
      {"ru", Json::array({8, 9, 10}), u"Добавлено участников: 3"_s},
      {"en", Json::array(), u"Everyone selected is already in the ministry"_s},
  };
  answer(u"GET /api/v1/ministries/7/member-candidates"_s,
         ok(Json::array({{{"userId", 8}, {"firstName", "Vera"}, {"membershipStatus", "MEMBER"}}})));
  for (const Case& c : cases) {
    answer(u"POST /api/v1/ministries/7/members"_s, ok({{"addedUserIds", c.added}}));
    start();
    window_->setLocale(QLocale(QString::fromLatin1(c.language)));
    auto* screen = place(new AddMinistryMembersScreen(*container_, ministryPtr("LEADER")));
    until([&] { return shown(u"pick-8"_s); });
    screen->toggle(PickerPerson{.id = 8, .name = u"Vera"_s});
    foundation::spawn(screen->submit(), "[Test]");
    until([&] { return !shownToast().isEmpty(); });
    EXPECT_EQ(shownToast(), c.toast) << c.language;
    EXPECT_EQ(topLocation(), u"/ministries/7/members"_s) << c.language;
    delete screen;
    settle();
  }
}

class MinistryContactLeadersTest : public MinistriesDetailFixture {
 protected:
  void open(bool withCard) {
    start();
    std::shared_ptr<const api::MinistryDirectoryCard> card;
    if (withCard)
      card = std::make_shared<const api::MinistryDirectoryCard>(
          api::MinistryDirectoryCard::fromJson(cardJson()));
    screen_ = place(new MinistryContactLeadersScreen(*container_, 7, card));
  }
  QPlainTextEdit* editor() const {
    return screen_->findChild<HalvorenTextField*>(u"ministries-directory-contact-message"_s)
        ->input()
        ->textEdit();
  }
  PrimaryButton* send() const {
    return screen_->findChild<PrimaryButton*>(u"ministries-directory-contact-send"_s);
  }

  MinistryContactLeadersScreen* screen_ = nullptr;
};

TEST_F(MinistryContactLeadersTest, SendNeedsTenTrimmedCharactersAndHandsOverToTheChat) {
  const Json message = {{"id", 900},
                        {"chatId", 77},
                        {"type", "TEXT"},
                        {"content", "x"},
                        {"sentAt", "2026-01-10T10:00:00.000Z"}};
  answer(u"POST /api/v1/ministries/7/contact-leader"_s, ok({{"chatId", 77}, {"message", message}}));
  open(true);
  EXPECT_EQ(find<KitLabel>(u"ministries-directory-contact-recipient-name-leaders"_s)->text(),
            u"Leaders: \u2068Anna\u2069"_s);
  editor()->setFocus();
  QTest::keyClicks(editor(), u"  123456789 "_s);
  EXPECT_FALSE(send()->hasOnTap()) << "nine characters padded with blanks";
  QTest::keyClick(editor(), Qt::Key_Left);
  QTest::keyClicks(editor(), u"0"_s);
  ASSERT_TRUE(send()->hasOnTap());
  send()->tap();
  until([&] { return !openedChats_.isEmpty(); });
  ASSERT_EQ(openedChats_.size(), 1);
  EXPECT_EQ(openedChats_.first().chatId, 77);
  EXPECT_TRUE(openedChats_.first().replace) << "the chat takes the contact page's place";
}

TEST_F(MinistryContactLeadersTest, ALeaderWritingToTheirOwnMinistryIsToldInlineAndByToast) {
  answer(u"POST /api/v1/ministries/7/contact-leader"_s, refusal(400, "MINISTRY.SELF_LEADER", "self"));
  open(false);
  EXPECT_FALSE(shown(u"ministries-directory-contact-recipient-name"_s)) << "no card came with the location";
  editor()->setFocus();
  QTest::keyClicks(editor(), u"Hello, I lead this one"_s);
  send()->tap();
  until([&] { return screen_->errorText().has_value(); });
  const QString expected = u"You lead this ministry — you can't message yourself."_s;
  EXPECT_EQ(screen_->errorText(), std::optional<QString>(expected));
  EXPECT_TRUE(shown(u"ministries-directory-contact-error"_s));
  EXPECT_EQ(shownToast(), expected);
  EXPECT_EQ(editor()->toPlainText(), u"Hello, I lead this one"_s) << "the message stays";
  EXPECT_TRUE(openedChats_.isEmpty());
}

}  // namespace
}  // namespace halvoren::testing
