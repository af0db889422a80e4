// The add-members screen over a port of test families: the search applied once after the typing stops, the
// people chosen kept in their order across searches, and what an add that is accepted or refused leaves.
#include "app/core/teams/people/team_add_members_screen.h"

#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"

#include "foundation/di/clock_provider.h"

namespace halvoren::testing {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

QCoro::Task<QList<TeamMember>> noRoster(foundation::Ref, qint64) { co_return {}; }
QCoro::Task<QList<TeamMemberCandidate>> noCandidates(foundation::Ref, TeamCandidatesQuery) { co_return {}; }

const foundation::FutureFamily<QList<TeamMember>, qint64> testRosterProvider =
    foundation::FutureFamily<QList<TeamMember>, qint64>::autoDispose(u"testRosterProvider"_s, noRoster);
const foundation::FutureFamily<QList<TeamMemberCandidate>, TeamCandidatesQuery> testCandidatesProvider =
    foundation::FutureFamily<QList<TeamMemberCandidate>, TeamCandidatesQuery>::autoDispose(
        u"testCandidatesProvider"_s, noCandidates);

template <typename T>
QCoro::Task<T> answerNow(T value) {
  co_return value;
}

TeamMemberCandidate candidate(qint64 id, const QString& name) {
  return TeamMemberCandidate{.userId = id, .firstName = name, .membershipStatus = u"MEMBER"_s};
}

class TeamAddMembersScreenTest : public ScreenFixture {
 protected:
  void open(QList<qint64> inTeam) {
    auto* self = this;
    std::vector<foundation::Override> o;
    o.push_back(testRosterProvider.overrideWith([inTeam](foundation::Ref, qint64) {
      QList<TeamMember> roster;
      for (qint64 id : inTeam) roster.append(TeamMember{.userId = id});
      return answerNow(roster);
    }));
    o.push_back(testCandidatesProvider.overrideWith([self](foundation::Ref, TeamCandidatesQuery q) {
      self->asked_.append(q.query);
      return answerNow(self->candidates_);
    }));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(routerOverride({"/home", "/teams/:id/members", "/teams/:id/members/add"}));
    start(std::move(o));
    screen_ = place(new TeamAddMembersScreen(*container_, 7, port()));
  }
  TeamAddMembersPort port() {
    auto* self = this;
    return TeamAddMembersPort{
        .keyPrefix = u"team-"_s,
        .area = u"[Test]"_s,
        .roster = &testRosterProvider,
        .candidates = &testCandidatesProvider,
        .texts = [](const QWidget*) { return TeamAddMembersTexts{.title = u"Add"_s, .add = u"Add"_s}; },
        .people =
            [](const QList<TeamMemberCandidate>& found, const std::optional<QList<TeamMember>>& roster) {
              QList<PickerPerson> people;
              for (const TeamMemberCandidate& c : found) {
                const bool in =
                    roster && std::any_of(roster->cbegin(), roster->cend(),
                                          [&](const TeamMember& m) { return m.userId == c.userId; });
                if (!in) people.append(PickerPerson{.id = c.userId, .name = c.displayName()});
              }
              return people;
            },
        .add =
            [self](foundation::ProviderContainer*, qint64 teamId, QList<qint64> ids) {
              self->sent_.append({teamId, ids});
              return answerNow(self->reply_);
            },
        .addedText = [](const QWidget*, qsizetype added) { return u"In: %1"_s.arg(added); },
        .membersPath = [](qint64 id) { return u"/teams/%1/members"_s.arg(id); }};
  }
  QList<qint64> listed() const {
    QList<qint64> ids;
    for (const PickerPerson& p : screen_->picker()->listedPeople()) ids.append(p.id);
    return ids;
  }
  void type(const QString& text, std::chrono::milliseconds after) {
    screen_->onQueryChanged(text);
    clock_.advance(after);
    settle();
  }

  QList<TeamMemberCandidate> candidates_ = {candidate(5, u"Anna"_s), candidate(6, u"Vera"_s),
                                            candidate(7, u"Boris"_s)};
  QStringList asked_;
  QList<std::pair<qint64, QList<qint64>>> sent_;
  TeamAddMembersReply reply_;
  TeamAddMembersScreen* screen_ = nullptr;
};

TEST_F(TeamAddMembersScreenTest, TheSearchGoesOnceTheTypingStopsAndTheChosenStay) {
  open({7});
  EXPECT_EQ(listed(), (QList<qint64>{5, 6})) << "one already in the team is not offered";
  EXPECT_FALSE(screen_->submitButton()->isEnabled());
  screen_->toggle(PickerPerson{.id = 6, .name = u"Vera"_s});
  screen_->toggle(PickerPerson{.id = 5, .name = u"Anna"_s});

  candidates_ = {candidate(8, u"Anton"_s)};
  type(u"A"_s, 200ms);
  type(u"An"_s, 299ms);
  EXPECT_EQ(asked_, QStringList{QString()}) << "nothing asked before the delay has passed";
  clock_.advance(1ms);
  settle();
  EXPECT_EQ(asked_, (QStringList{QString(), u"An"_s}));
  EXPECT_EQ(listed(), QList<qint64>{8});
  EXPECT_EQ(screen_->selected(), (QList<qint64>{6, 5})) << "in the order chosen, though the search lost them";
  EXPECT_TRUE(shown(u"selected-chip-6"_s));

  type(u"An"_s, 300ms);
  EXPECT_EQ(asked_.size(), 2) << "the text in effect is not asked again";
}

TEST_F(TeamAddMembersScreenTest, AnAcceptedAddLeavesARefusedOneKeepsTheChoice) {
  struct Case {
    const char* name;
    TeamAddMembersReply reply;
    QString toast;
    bool leaves;
  };
  const Case cases[] = {
      {"accepted", {.addedUserIds = {5, 6}}, u"In: 2"_s, true},
      {"everybody in already", {}, u"In: 0"_s, true},
      {"refused", {.refusal = [](const QWidget*) { return u"No chat yet"_s; }}, u"No chat yet"_s, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reply_ = c.reply;
    sent_.clear();
    open({});
    screen_->toggle(PickerPerson{.id = 6, .name = u"Vera"_s});
    screen_->toggle(PickerPerson{.id = 5, .name = u"Anna"_s});
    click(u"team-add-members-submit"_s);
    ASSERT_TRUE(foundation::testing::driveUntil(clock_, [&] { return !shownToast().isEmpty(); }));
    EXPECT_EQ(shownToast(), c.toast);
    ASSERT_EQ(sent_.size(), 1);
    EXPECT_EQ(sent_[0], (std::pair<qint64, QList<qint64>>{7, {6, 5}}));
    EXPECT_EQ(topLocation() == u"/teams/7/members"_s, c.leaves);
    EXPECT_FALSE(screen_->isSubmitting());
    if (!c.leaves) {
      EXPECT_EQ(screen_->selected(), (QList<qint64>{6, 5}));
      EXPECT_TRUE(screen_->submitButton()->isEnabled()) << "another try is possible";
    }
    stop();
  }
}

}  // namespace
}  // namespace halvoren::testing
