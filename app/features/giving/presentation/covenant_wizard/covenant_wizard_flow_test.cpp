// The covenant wizard over the real commitment providers and a scripted server: which screen the member's
// campaigns open, where back leads, the walk after an answer, the decline flow's dialog and reason sheet,
// a refusal's toast, starting over and the success screen.
#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_campaign_wizard.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_wizard_screen.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_wizard_slots.h"

#include "foundation/di/clock_provider.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::Json;
using testing::ScreenFixture;

const QString kFlowList = u"GET /api/v1/commitment/my"_s;

QString flowDetailKey(qint64 id) { return u"GET /api/v1/commitment/my/"_s + QString::number(id); }
QString flowActionKey(qint64 id, const QString& action) {
  return u"POST /api/v1/commitment/my/"_s + QString::number(id) + u'/' + action;
}

Json flowSummary(qint64 id, const char* state, int agreed, int total) {
  return {{"campaignId", id},           {"title", "Covenant " + std::to_string(id)},
          {"campaignStatus", "ACTIVE"}, {"myState", state},
          {"agreedCount", agreed},      {"totalItems", total}};
}

// A campaign whose items carry the answers written as 'A' (agreed), 'Q' (question) or '-' (none).
Json flowDetail(qint64 id, const char* state, const std::string& answers, const char* intro = nullptr) {
  Json items = Json::array();
  for (size_t i = 0; i < answers.size(); ++i) {
    Json item = {{"key", "k" + std::to_string(i + 1)},
                 {"title", "Item " + std::to_string(i + 1)},
                 {"body", "Body " + std::to_string(i + 1)}};
    if (answers[i] == 'A') item["myAnswer"] = "AGREED";
    if (answers[i] == 'Q') item["myAnswer"] = "QUESTION";
    items.push_back(item);
  }
  Json detail = {{"campaignId", id},
                 {"title", "Covenant " + std::to_string(id)},
                 {"versionNo", 1},
                 {"myState", state},
                 {"items", items}};
  if (intro) detail["introSummary"] = intro;
  return detail;
}

// A plain text button standing for the church page's action row: its title and state line.
CovenantCampaignRowBuilder flowRowBuilder() {
  return [](CovenantCampaignRowContent content, QWidget* parent) -> QWidget* {
    auto* row = new KitTextButton(parent);
    row->setText(content.title + u" · "_s + content.subtitle);
    row->setOnTap(std::move(content.onTap));
    if (content.trailing) content.trailing->setParent(row);
    return row;
  };
}

class CovenantWizardFlowTest : public ScreenFixture {
 protected:
  void open(const char* language = "en") {
    std::vector<foundation::Override> o;
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"1"_s)));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(covenantCampaignRowBuilderProvider.overrideWithValue(flowRowBuilder()));
    o.push_back(routerOverride({"/home", "/c/:slug"}));
    start(std::move(o), QSize(420, 900), QLocale(QString::fromLatin1(language)));
    screen_ = place(new CovenantWizardScreen(*container_, u"grace"_s));
  }
  void answerCampaign(qint64 id, const char* state, const std::string& answers, const char* intro = nullptr) {
    answer(flowDetailKey(id), ok(flowDetail(id, state, answers, intro)));
  }
  QString stepTitle() {
    auto* title = find<KitLabel>(u"covenant-item-title"_s);
    return title && title->isVisible() ? title->text() : QString();
  }
  CovenantWizardScreen* screen_ = nullptr;
};

TEST_F(CovenantWizardFlowTest, OneCampaignOpensWithoutAListAndBackLeavesTheWizard) {
  answer(kFlowList, ok(Json::array({flowSummary(7, "IN_PROGRESS", 1, 3)})));
  answerCampaign(7, "IN_PROGRESS", "A--");
  open();
  EXPECT_FALSE(shown(u"covenant-list"_s));
  EXPECT_EQ(stepTitle(), u"Item 2"_s) << "the walk starts at the first item not agreed";
  click(u"top-bar-back"_s);
  EXPECT_EQ(topLocation(), u"/c/grace"_s);
}

TEST_F(CovenantWizardFlowTest, WithTwoCampaignsBackFromOneReturnsToTheList) {
  answer(kFlowList,
         ok(Json::array({flowSummary(7, "IN_PROGRESS", 2, 5), flowSummary(9, "CONFIRMED", 3, 3)})));
  answerCampaign(9, "CONFIRMED", "AAA");
  open();
  ASSERT_TRUE(shown(u"covenant-list"_s));
  auto* row = find<KitTextButton>(u"covenant-list-item-7"_s);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->text(), u"Covenant 7 · 2 of 5 · Continue"_s);
  click(u"covenant-list-item-9"_s);
  EXPECT_TRUE(shown(u"covenant-read-confirmed"_s)) << "a campaign confirmed at open shows its document";
  click(u"covenant-read-done"_s);
  EXPECT_TRUE(shown(u"covenant-list"_s));
  click(u"top-bar-back"_s);
  EXPECT_EQ(topLocation(), u"/c/grace"_s);
}

TEST_F(CovenantWizardFlowTest, EmptyAndFailedListsShowTheEmptyScreenWithARetry) {
  answer(kFlowList, ok(Json::array()));
  open();
  EXPECT_TRUE(shown(u"covenant-empty-title"_s));
  answer(kFlowList, ok(Json::array({flowSummary(7, "IN_PROGRESS", 0, 1)})));
  answerCampaign(7, "IN_PROGRESS", "-");
  click(u"covenant-empty-retry"_s);
  EXPECT_EQ(stepTitle(), u"Item 1"_s);
}

TEST_F(CovenantWizardFlowTest, AgreeingMovesToTheNextItemNotAgreedAndTheLastOneToTheReview) {
  answer(kFlowList, ok(Json::array({flowSummary(7, "IN_PROGRESS", 1, 4)})));
  answerCampaign(7, "IN_PROGRESS", "-QA-");
  open();
  ASSERT_EQ(stepTitle(), u"Item 1"_s);
  answer(flowActionKey(7, u"items/k1/agree"_s), ok(flowDetail(7, "IN_PROGRESS", "AQA-")));
  answerCampaign(7, "IN_PROGRESS", "AQA-");
  click(u"covenant-agree-cta"_s);
  EXPECT_EQ(hitsOf(flowActionKey(7, u"items/k1/agree"_s)), 1);
  EXPECT_EQ(stepTitle(), u"Item 2"_s) << "a pending question counts as not agreed";
  EXPECT_TRUE(shown(u"covenant-question-badge"_s));
  // Item 4 is the last not agreed, item 2 still waits: agreeing it opens the review, not item 2 again.
  click(u"covenant-nav-next"_s);
  click(u"covenant-nav-next"_s);
  ASSERT_EQ(stepTitle(), u"Item 4"_s);
  answer(flowActionKey(7, u"items/k4/agree"_s), ok(flowDetail(7, "IN_PROGRESS", "AQAA")));
  answerCampaign(7, "IN_PROGRESS", "AQAA");
  click(u"covenant-agree-cta"_s);
  EXPECT_TRUE(shown(u"covenant-review-title"_s));
  EXPECT_TRUE(shown(u"covenant-review-open-note"_s));
  click(u"covenant-review-item-1"_s);
  EXPECT_EQ(stepTitle(), u"Item 2"_s);
}

TEST_F(CovenantWizardFlowTest, TheLastAgreementShowsTheSuccessAndThenTheDocument) {
  answer(kFlowList, ok(Json::array({flowSummary(7, "IN_PROGRESS", 1, 2)})));
  answerCampaign(7, "IN_PROGRESS", "A-", "Read this first");
  open();
  ASSERT_TRUE(shown(u"covenant-cover-title"_s));
  click(u"covenant-cover-start"_s);
  ASSERT_EQ(stepTitle(), u"Item 2"_s);
  answer(flowActionKey(7, u"items/k2/agree"_s), ok(flowDetail(7, "CONFIRMED", "AA")));
  answerCampaign(7, "CONFIRMED", "AA", "Read this first");
  click(u"covenant-agree-cta"_s);
  EXPECT_TRUE(shown(u"covenant-success-title"_s));
  click(u"covenant-success-read"_s);
  EXPECT_TRUE(shown(u"covenant-read-confirmed"_s));
  EXPECT_TRUE(shown(u"covenant-read-intro"_s));
}

TEST_F(CovenantWizardFlowTest, ARefusalShowsItsReasonAndKeepsTheStep) {
  struct Case {
    int status;
    const char* code;
    const char* message;
    QString toast;
  };
  const std::vector<Case> cases = {
      {409, "COMMITMENT.CAMPAIGN_CLOSED", "closed by admin", u"This confirmation is closed"_s},
      {404, "COMMITMENT.ITEM_NOT_FOUND", "Item k1 was removed", u"Item k1 was removed"_s},
      {403, nullptr, nullptr, u"You're not part of this confirmation"_s},
  };
  for (const Case& c : cases) {
    server_.reset();
    answer(kFlowList, ok(Json::array({flowSummary(7, "IN_PROGRESS", 0, 2)})));
    answerCampaign(7, "IN_PROGRESS", "--");
    answer(flowActionKey(7, u"items/k1/agree"_s),
           c.code ? refusal(c.status, c.code, c.message)
                  : foundation::FakeReply::json(c.status, {{"success", false}, {"error", nullptr}}));
    open();
    const int loads = hitsOf(flowDetailKey(7));
    click(u"covenant-agree-cta"_s);
    EXPECT_EQ(shownToast(), c.toast) << c.code;
    EXPECT_EQ(stepTitle(), u"Item 1"_s) << c.code;
    EXPECT_EQ(hitsOf(flowDetailKey(7)), loads) << "a refusal refetches nothing";
    EXPECT_TRUE(find(u"covenant-agree-cta"_s)->isEnabled()) << "busy ends";
  }
}

TEST_F(CovenantWizardFlowTest, DeclineAsksFirstAndClosingTheReasonStillDeclinesWithoutOne) {
  answer(kFlowList, ok(Json::array({flowSummary(7, "IN_PROGRESS", 0, 2)})));
  answerCampaign(7, "IN_PROGRESS", "--");
  open();
  const QString declineKey = flowActionKey(7, u"decline"_s);
  // Cancelling the dialog changes nothing.
  click(u"covenant-decline-cta"_s);
  ASSERT_TRUE(modalOpen());
  click(u"halvoren-dialog-secondary"_s);
  EXPECT_FALSE(modalOpen());
  EXPECT_EQ(hitsOf(declineKey), 0);
  // Confirming opens the reason; closing it declines with no reason.
  answer(declineKey, ok(flowDetail(7, "DECLINED", "--")));
  click(u"covenant-decline-cta"_s);
  click(u"covenant-decline-confirm"_s);
  ASSERT_TRUE(shown(u"covenant-prompt-field"_s));
  answerCampaign(7, "DECLINED", "--");
  dismissModal();
  EXPECT_EQ(hitsOf(declineKey), 1);
  EXPECT_TRUE(lastBody(declineKey).is_null()) << lastBody(declineKey).dump();
  EXPECT_TRUE(shown(u"covenant-declined-title"_s));

  // Starting over shows the walk again, at the item it was on.
  answer(flowActionKey(7, u"resume"_s), ok(flowDetail(7, "IN_PROGRESS", "--")));
  answerCampaign(7, "IN_PROGRESS", "--");
  click(u"covenant-resume-cta"_s);
  EXPECT_EQ(hitsOf(flowActionKey(7, u"resume"_s)), 1);
  EXPECT_EQ(stepTitle(), u"Item 1"_s);
}

TEST_F(CovenantWizardFlowTest, AQuestionIsSentTrimmedWithAToastAndTheWalkMovesOn) {
  answer(kFlowList, ok(Json::array({flowSummary(7, "IN_PROGRESS", 0, 3)})));
  answerCampaign(7, "IN_PROGRESS", "---");
  open();
  const QString askKey = flowActionKey(7, u"items/k1/question"_s);
  answer(askKey, ok(flowDetail(7, "IN_PROGRESS", "Q--")));
  click(u"covenant-ask-question-cta"_s);
  auto* field = find<HalvorenTextField>(u"covenant-prompt-field"_s);
  ASSERT_NE(field, nullptr);
  field->controller()->setText(u"  What does this wording mean?  "_s);
  settle();
  answerCampaign(7, "IN_PROGRESS", "Q--");
  click(u"covenant-prompt-submit"_s);
  EXPECT_EQ(hitsOf(askKey), 1);
  EXPECT_EQ(lastBody(askKey), (Json{{"text", "What does this wording mean?"}}));
  EXPECT_EQ(shownToast(), u"Question sent to the ministers"_s);
  EXPECT_EQ(stepTitle(), u"Item 2"_s);
}

}  // namespace
}  // namespace halvoren
