#include "app/features/giving/presentation/covenant_wizard/covenant_walk.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_error_message.h"

#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// Items written as their answers: 'A' agreed, 'Q' a pending question, '-' none.
QList<CommitmentItem> walkItems(const char* answers) {
  QList<CommitmentItem> items;
  for (int i = 0; answers[i]; ++i) {
    CommitmentItem item{.key = u"k"_s + QString::number(i), .title = u"Item "_s + QString::number(i + 1)};
    if (answers[i] == 'A') item.myAnswer = u"AGREED"_s;
    if (answers[i] == 'Q') item.myAnswer = u"QUESTION"_s;
    items.push_back(item);
  }
  return items;
}

CommitmentCampaignDetail walkCampaign(const char* answers, const QString& state = u"IN_PROGRESS"_s) {
  return {.title = u"Covenant"_s, .myState = state, .items = walkItems(answers)};
}

CommitmentCampaignSummary walkSummary(qint64 id, const QString& state) {
  return {.campaignId = id,
          .title = u"C"_s + QString::number(id),
          .myState = state,
          .agreedCount = 0,
          .totalItems = 3};
}

TEST(CovenantRouteScreenTest, ChoosesByTheCampaignList) {
  const QList<CommitmentCampaignSummary> one = {walkSummary(7, u"IN_PROGRESS"_s)};
  const QList<CommitmentCampaignSummary> two = {walkSummary(7, u"IN_PROGRESS"_s),
                                                walkSummary(9, u"CONFIRMED"_s)};
  struct Case {
    const char* name;
    std::optional<QList<CommitmentCampaignSummary>> campaigns;
    bool failed;
    std::optional<qint64> selected;
    CovenantRouteScreen screen;
    qint64 id;
    bool only;
  };
  const std::vector<Case> cases = {
      {"first load", std::nullopt, false, std::nullopt, CovenantRouteScreen::loading, 0, false},
      {"failed load", std::nullopt, true, std::nullopt, CovenantRouteScreen::empty, 0, false},
      {"empty list", QList<CommitmentCampaignSummary>{}, false, std::nullopt, CovenantRouteScreen::empty, 0,
       false},
      {"one campaign", one, false, std::nullopt, CovenantRouteScreen::campaign, 7, true},
      {"one campaign, another selected", one, false, 9, CovenantRouteScreen::campaign, 7, true},
      {"two, none selected", two, false, std::nullopt, CovenantRouteScreen::list, 0, false},
      {"two, one selected", two, false, 9, CovenantRouteScreen::campaign, 9, false},
  };
  for (const Case& c : cases) {
    const CovenantRouteView view = decideCovenantRouteScreen(c.campaigns, c.failed, c.selected);
    EXPECT_EQ(view.screen, c.screen) << c.name;
    if (c.screen == CovenantRouteScreen::campaign) {
      EXPECT_EQ(view.campaignId, c.id) << c.name;
      EXPECT_EQ(view.onlyCampaign, c.only) << c.name;
    }
  }
}

TEST(CovenantCampaignScreenTest, FirstMatchingRuleDecides) {
  struct Case {
    const char* name;
    CommitmentCampaignDetail campaign;
    CovenantWalkState walk;
    CovenantCampaignScreen screen;
    std::optional<int> index;
  };
  CommitmentCampaignDetail withIntro = walkCampaign("A-");
  withIntro.introBody = u"Welcome"_s;
  CommitmentCampaignDetail blankIntro = walkCampaign("A-");
  blankIntro.introSummary = u"  \n "_s;
  blankIntro.introBody = u"\t"_s;
  const std::vector<Case> cases = {
      {"confirmed at open",
       walkCampaign("AA", u"CONFIRMED"_s),
       {},
       CovenantCampaignScreen::confirmedDocument,
       {}},
      {"confirmed during the visit",
       walkCampaign("AA", u"CONFIRMED"_s),
       {.confirmedAtOpen = false},
       CovenantCampaignScreen::success,
       {}},
      {"document asked for after success",
       walkCampaign("AA", u"CONFIRMED"_s),
       {.confirmedAtOpen = false, .documentRequested = true},
       CovenantCampaignScreen::confirmedDocument,
       {}},
      {"declined", walkCampaign("A-", u"DECLINED"_s), {}, CovenantCampaignScreen::declined, {}},
      {"no items", walkCampaign(""), {}, CovenantCampaignScreen::empty, {}},
      {"cover first", withIntro, {}, CovenantCampaignScreen::cover, {}},
      {"cover dismissed", withIntro, {.coverDismissed = true}, CovenantCampaignScreen::itemStep, 1},
      {"blank introduction has no cover", blankIntro, {}, CovenantCampaignScreen::itemStep, 1},
      {"first not agreed", walkCampaign("AAQ-"), {}, CovenantCampaignScreen::itemStep, 2},
      {"all agreed but open starts at the first",
       walkCampaign("AAA"),
       {},
       CovenantCampaignScreen::itemStep,
       0},
      {"stored index beyond the items is clamped",
       walkCampaign("A--"),
       {.currentIndex = 7},
       CovenantCampaignScreen::itemStep,
       2},
      {"unknown state word is open",
       walkCampaign("-", u"NOT_STARTED"_s),
       {},
       CovenantCampaignScreen::itemStep,
       0},
      {"reviewing",
       walkCampaign("A-"),
       {.currentIndex = 1, .reviewing = true},
       CovenantCampaignScreen::review,
       1},
  };
  for (const Case& c : cases) {
    CovenantWalkState walk = c.walk;
    EXPECT_EQ(decideCovenantCampaignScreen(walk, c.campaign), c.screen) << c.name;
    if (c.index) {
      EXPECT_EQ(walk.currentIndex, c.index) << c.name;
    }
  }
}

TEST(CovenantCampaignScreenTest, ConfirmedAtOpenIsSetOnceByTheFirstData) {
  CovenantWalkState walk;
  EXPECT_EQ(decideCovenantCampaignScreen(walk, walkCampaign("A-")), CovenantCampaignScreen::itemStep);
  EXPECT_EQ(walk.confirmedAtOpen, false);
  // The campaign becomes confirmed during the visit: the success screen, not the document.
  EXPECT_EQ(decideCovenantCampaignScreen(walk, walkCampaign("AA", u"CONFIRMED"_s)),
            CovenantCampaignScreen::success);
  EXPECT_EQ(walk.confirmedAtOpen, false);
}

TEST(CovenantCampaignScreenTest, StartingOverKeepsTheDismissedCoverAndTheStoredIndex) {
  CommitmentCampaignDetail campaign = walkCampaign("A--");
  campaign.introSummary = u"Read first"_s;
  CovenantWalkState walk{.coverDismissed = true, .currentIndex = 2};
  campaign.myState = u"DECLINED"_s;
  EXPECT_EQ(decideCovenantCampaignScreen(walk, campaign), CovenantCampaignScreen::declined);
  campaign.myState = u"IN_PROGRESS"_s;
  EXPECT_EQ(decideCovenantCampaignScreen(walk, campaign), CovenantCampaignScreen::itemStep);
  EXPECT_EQ(walk.currentIndex, 2);
}

TEST(CovenantWalkMovesTest, AdvanceAfterAnswerLooksOnlyForward) {
  struct Case {
    const char* answers;
    int answered;
    std::optional<int> next;  // none: the review
  };
  const std::vector<Case> cases = {
      {"----", 0, 1},  {"-A-", 0, 2},  // agreed items are skipped
      {"-AQ", 0, 2},                   // a pending question is not agreed
      {"-A-", 2, {}},                  // the last one not agreed, an earlier one still open: the review
      {"--AA", 1, {}},                 // every later item agreed
      {"---", 2, {}},
  };
  for (const Case& c : cases) {
    CovenantWalkState walk{.currentIndex = c.answered};
    covenantAdvanceAfterAnswer(walk, walkItems(c.answers), c.answered);
    if (c.next) {
      EXPECT_FALSE(walk.reviewing) << c.answers << " after " << c.answered;
      EXPECT_EQ(walk.currentIndex, c.next) << c.answers << " after " << c.answered;
    } else {
      EXPECT_TRUE(walk.reviewing) << c.answers << " after " << c.answered;
    }
  }
}

TEST(CovenantWalkMovesTest, NextAndOpeningFromTheReview) {
  CovenantWalkState walk{.currentIndex = 1};
  covenantGoNext(walk, 1, 3);
  EXPECT_EQ(walk, (CovenantWalkState{.currentIndex = 2}));
  covenantGoNext(walk, 2, 3);
  EXPECT_TRUE(walk.reviewing) << "next on the last item opens the review";
  EXPECT_EQ(walk.currentIndex, 2);
  covenantGoToStep(walk, 0);
  EXPECT_EQ(walk, (CovenantWalkState{.currentIndex = 0}));
  EXPECT_EQ(covenantInitialIndex(walkItems("AAQ")), 2);
  EXPECT_EQ(covenantNextNotAgreedAfter(walkItems("-AA"), 0), std::nullopt);
}

TEST(CovenantErrorMessageTest, EachReasonHasItsTextAndOnlyGeneralOnesShowTheServer) {
  const AppLocalizations& en = lookupAppLocalizations(u"en"_s);
  const CovenantWizardStrings t(en);
  const QString server = u"Item 12 is gone"_s;
  const QString generic = u"Something went wrong. Please try again"_s;
  struct Case {
    CommitmentErrorReason reason;
    QString withMessage;
    QString withoutMessage;
  };
  const std::vector<Case> cases = {
      {CommitmentErrorReason::notParticipant, u"You're not part of this confirmation"_s,
       u"You're not part of this confirmation"_s},
      {CommitmentErrorReason::noWorkspace, u"You're not part of this confirmation"_s,
       u"You're not part of this confirmation"_s},
      {CommitmentErrorReason::campaignClosed, u"This confirmation is closed"_s,
       u"This confirmation is closed"_s},
      {CommitmentErrorReason::questionPending,
       u"A question on this item is already sent — wait for an answer"_s,
       u"A question on this item is already sent — wait for an answer"_s},
      {CommitmentErrorReason::questionsNotEnabled, u"The ministers' question channel isn't set up"_s,
       u"The ministers' question channel isn't set up"_s},
      {CommitmentErrorReason::validation, u"Please check what you entered"_s,
       u"Please check what you entered"_s},
      {CommitmentErrorReason::itemNotFound, server, generic},
      {CommitmentErrorReason::participantStateInvalid, server, generic},
      {CommitmentErrorReason::unauthorized, server, generic},
      {CommitmentErrorReason::unknown, server, generic},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(covenantErrorMessage(t, CommitmentException(c.reason, server)), c.withMessage)
        << toString(c.reason).toStdString();
    EXPECT_EQ(covenantErrorMessage(t, CommitmentException(c.reason, std::nullopt)), c.withoutMessage)
        << toString(c.reason).toStdString();
  }
}

}  // namespace
}  // namespace halvoren
