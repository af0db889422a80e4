// The covenant wizard's screens over plain values: which controls each shows for an item's answer, its
// summary and its place among the items, what busy disables, the review's note, the cover's introduction
// and count, the declined screen's reason and the text prompt's send rule.
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_buttons.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_cover_screen.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_item_step_screen.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_marks.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_result_screens.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_review_screen.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_text_prompt.h"

#include "foundation/async/spawn.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::ScreenFixture;

CommitmentItem screensItem(int n, std::optional<QString> answer = std::nullopt,
                           std::optional<QString> summary = std::nullopt) {
  return {.key = u"item-"_s + QString::number(n),
          .title = u"Item "_s + QString::number(n),
          .body = u"Body of item "_s + QString::number(n),
          .summary = std::move(summary),
          .scriptures = u"Jn 3:16 · Rom 5:8"_s,
          .myAnswer = std::move(answer)};
}

class CovenantScreensTest : public ScreenFixture {
 protected:
  void startIn(const char* language = "en") {
    start({routerOverride({"/home"})}, QSize(420, 900), QLocale(QString::fromLatin1(language)));
  }
  // Counts the taps of each action.
  CovenantItemStepActions countingActions() {
    CovenantItemStepActions a;
    a.back = [this] { ++taps_[u"back"_s]; };
    a.previous = [this] { ++taps_[u"previous"_s]; };
    a.next = [this] { ++taps_[u"next"_s]; };
    a.agree = [this] { ++taps_[u"agree"_s]; };
    a.ask = [this] { ++taps_[u"ask"_s]; };
    a.decline = [this] { ++taps_[u"decline"_s]; };
    return a;
  }
  QString labelOf(const QString& key) {
    if (auto* b = find<CovenantNavButton>(key)) return b->label();
    if (auto* b = find<KitTextButton>(key)) return b->text();
    return {};
  }
  QHash<QString, int> taps_;
};

TEST_F(CovenantScreensTest, TheItemStepShowsTheControlsOfTheItemsAnswer) {
  struct Case {
    const char* name;
    CommitmentItem item;
    bool confirmed;  // the confirmed indicator instead of agree
    bool ask;
    bool decline;
    bool questionNote;
  };
  const std::vector<Case> cases = {
      {"not answered", screensItem(2), false, true, true, false},
      {"agreed", screensItem(2, u"AGREED"_s), true, false, false, false},
      {"question pending", screensItem(2, u"QUESTION"_s), false, false, true, true},
  };
  for (const Case& c : cases) {
    startIn();
    const QList<CommitmentItem> items = {screensItem(1, u"AGREED"_s), c.item, screensItem(3)};
    place(new CovenantItemStepScreen({.campaignTitle = u"Covenant"_s, .items = items, .index = 1},
                                     countingActions(), window_.get()));
    EXPECT_EQ(shown(u"covenant-item-confirmed"_s), c.confirmed) << c.name;
    EXPECT_EQ(shown(u"covenant-agree-cta"_s), !c.confirmed) << c.name;
    EXPECT_EQ(shown(u"covenant-ask-question-cta"_s), c.ask) << c.name;
    EXPECT_EQ(shown(u"covenant-decline-cta"_s), c.decline) << c.name;
    EXPECT_EQ(shown(u"covenant-question-badge"_s), c.questionNote) << c.name;
    EXPECT_TRUE(shown(u"covenant-nav-prev"_s) && shown(u"covenant-nav-next"_s)) << c.name << ": nav stays";
  }
}

// A reader is told each item as it opens, its place, title and the text shown under it (the summary, else the
// body), once: the same item built again (busy while agreeing) says nothing more; the next item is told as
// it comes. "I agree" is heard with the item's title.
TEST_F(CovenantScreensTest, EachItemIsToldAsItOpensAndIAgreeSaysWhatItAgreesTo) {
  startIn();
  testing::AccessibleEventRecorder heard;
  const QList<CommitmentItem> items = {screensItem(1, std::nullopt, u"In short"_s), screensItem(2)};
  auto* step = place(new CovenantItemStepScreen({.campaignTitle = u"Covenant"_s, .items = items, .index = 0},
                                                countingActions(), window_.get()));
  settle();
  const auto told = [&heard] {
    QStringList said;
    for (const testing::AccessibleEventRecord& e : heard.events())
      if (e.type == QAccessible::Alert && e.role == QAccessible::Notification) said << e.name;
    heard.clear();
    return said;
  };
  EXPECT_EQ(told(), QStringList{u"Item 1 of 2. \u2068Item 1\u2069. \u2068In short\u2069"_s})
      << "as it opened";
  EXPECT_EQ(find(u"covenant-agree-cta"_s)->accessibleDescription(), u"Item 1"_s);

  step->setData({.campaignTitle = u"Covenant"_s, .items = items, .index = 0, .busy = true},
                countingActions());
  settle();
  EXPECT_EQ(told(), QStringList()) << "the same item, busy";
  step->setData({.campaignTitle = u"Covenant"_s, .items = items, .index = 1}, countingActions());
  settle();
  EXPECT_EQ(told(), QStringList{u"Item 2 of 2. \u2068Item 2\u2069. \u2068Body of item 2\u2069"_s})
      << "the next item, its body";
  EXPECT_EQ(find(u"covenant-agree-cta"_s)->accessibleDescription(), u"Item 2"_s);
}

TEST_F(CovenantScreensTest, TheNavigationOfTheFirstMiddleAndLastItems) {
  struct Case {
    int index;
    bool previousEnabled;
    const char* language;
    QString nextLabel;
  };
  const std::vector<Case> cases = {
      {0, false, "en", u"Next"_s},    {1, true, "en", u"Next"_s},   {2, true, "en", u"To overview"_s},
      {2, true, "ru", u"К обзору"_s}, {0, false, "ru", u"Далее"_s},
  };
  for (const Case& c : cases) {
    startIn(c.language);
    const QList<CommitmentItem> items = {screensItem(1), screensItem(2), screensItem(3)};
    place(new CovenantItemStepScreen({.campaignTitle = u"Covenant"_s, .items = items, .index = c.index},
                                     countingActions(), window_.get()));
    EXPECT_EQ(find(u"covenant-nav-prev"_s)->isEnabled(), c.previousEnabled) << c.index;
    EXPECT_EQ(labelOf(u"covenant-nav-next"_s), c.nextLabel) << c.index << " " << c.language;
  }
}

TEST_F(CovenantScreensTest, WhileBusyOnlyTheAppBarsBackWorks) {
  startIn();
  const QList<CommitmentItem> items = {screensItem(1), screensItem(2), screensItem(3)};
  place(new CovenantItemStepScreen({.campaignTitle = u"Covenant"_s, .items = items, .index = 1, .busy = true},
                                   countingActions(), window_.get()));
  auto* agree = find<PrimaryButton>(u"covenant-agree-cta"_s);
  ASSERT_NE(agree, nullptr);
  EXPECT_TRUE(agree->isLoading());
  for (const QString& key : {u"covenant-agree-cta"_s, u"covenant-ask-question-cta"_s,
                             u"covenant-decline-cta"_s, u"covenant-nav-prev"_s, u"covenant-nav-next"_s}) {
    EXPECT_FALSE(find(key)->isEnabled()) << key.toStdString();
  }
  click(u"top-bar-back"_s);
  EXPECT_EQ(taps_.value(u"back"_s), 1);
  EXPECT_EQ(taps_.value(u"agree"_s) + taps_.value(u"next"_s), 0);
}

TEST_F(CovenantScreensTest, ASummaryHidesTheBodyUntilMoreAndAnotherItemFoldsItAgain) {
  startIn();
  const QList<CommitmentItem> items = {screensItem(1, std::nullopt, u"In short"_s), screensItem(2),
                                       screensItem(3, std::nullopt, u"   "_s)};
  auto* step = place(new CovenantItemStepScreen({.campaignTitle = u"Covenant"_s, .items = items, .index = 0},
                                                countingActions(), window_.get()));
  EXPECT_TRUE(shown(u"covenant-item-summary"_s));
  EXPECT_FALSE(shown(u"covenant-item-body"_s));
  click(u"covenant-item-more"_s);
  EXPECT_TRUE(shown(u"covenant-item-body"_s));
  EXPECT_EQ(find<CovenantInlineLinkRow>(u"covenant-item-more"_s)->label(), u"Collapse"_s);

  // The same item again (a refetch) stays unfolded; another item opens folded.
  step->setData({.campaignTitle = u"Covenant"_s, .items = items, .index = 0, .busy = true},
                countingActions());
  settle();
  EXPECT_TRUE(step->isExpanded());
  step->setData({.campaignTitle = u"Covenant"_s, .items = items, .index = 1}, countingActions());
  settle();
  EXPECT_FALSE(step->isExpanded());
  // Without a summary, or with a blank one, the body shows at once and there is no "More".
  for (int index : {1, 2}) {
    step->setData({.campaignTitle = u"Covenant"_s, .items = items, .index = index}, countingActions());
    settle();
    EXPECT_TRUE(shown(u"covenant-item-body"_s)) << index;
    EXPECT_FALSE(shown(u"covenant-item-more"_s)) << index;
    EXPECT_FALSE(shown(u"covenant-item-summary"_s)) << index;
  }
}

TEST_F(CovenantScreensTest, ProgressBarsFollowTheAnswers) {
  const QList<CommitmentItem> items = {screensItem(1, u"AGREED"_s), screensItem(2, u"QUESTION"_s),
                                       screensItem(3), screensItem(4, u"DECLINED"_s)};
  const CovenantProgressSegments bars(items, 2);
  EXPECT_EQ(bars.tones(), (QList<CovenantSegmentTone>{CovenantSegmentTone::agreed, CovenantSegmentTone::asked,
                                                      CovenantSegmentTone::open, CovenantSegmentTone::open}));
}

TEST_F(CovenantScreensTest, TheReviewNotesPendingQuestionsAndOpensTheTappedItem) {
  struct Case {
    QList<CommitmentItem> items;
    bool note;
  };
  const std::vector<Case> cases = {
      {{screensItem(1, u"AGREED"_s), screensItem(2)}, false},
      {{screensItem(1, u"AGREED"_s), screensItem(2, u"QUESTION"_s)}, true},
  };
  for (const Case& c : cases) {
    startIn();
    std::vector<int> opened;
    place(new CovenantReviewScreen(
        u"Covenant"_s, c.items, [&opened](int i) { opened.push_back(i); }, [] {}, [] {}, window_.get()));
    EXPECT_TRUE(shown(u"covenant-review-title"_s));
    EXPECT_EQ(shown(u"covenant-review-open-note"_s), c.note);
    click(u"covenant-review-item-1"_s);
    EXPECT_EQ(opened, std::vector<int>{1});
  }
  const auto glyphOf = [](std::optional<QString> answer) {
    return static_cast<unsigned>(
        CovenantReviewItemRow(screensItem(1, std::move(answer)), [] {}).statusGlyph());
  };
  EXPECT_EQ(glyphOf(u"AGREED"_s), 0xE182u) << "the check";
  EXPECT_NE(glyphOf(u"QUESTION"_s), glyphOf(std::nullopt));
  EXPECT_NE(glyphOf(u"QUESTION"_s), glyphOf(u"AGREED"_s));
}

TEST_F(CovenantScreensTest, TheCoverCountsItemsInBothLanguages) {
  struct Case {
    int count;
    QString en;
    QString ru;
  };
  const std::vector<Case> cases = {
      {1, u"1 item"_s, u"1 пункт"_s},       {2, u"2 items"_s, u"2 пункта"_s},
      {21, u"21 items"_s, u"21 пункт"_s},   {22, u"22 items"_s, u"22 пункта"_s},
      {25, u"25 items"_s, u"25 пунктов"_s},
  };
  for (const Case& c : cases) {
    CommitmentCampaignDetail campaign{
        .title = u"Covenant"_s, .introSummary = u"Welcome"_s, .myState = u"IN_PROGRESS"_s};
    for (int i = 0; i < c.count; ++i) campaign.items.push_back(screensItem(i + 1));
    for (const auto& [language, expected] : {std::pair{"en", c.en}, std::pair{"ru", c.ru}}) {
      startIn(language);
      place(new CovenantCoverScreen(
          campaign, [] {}, [] {}, window_.get()));
      auto* count = find<KitLabel>(u"covenant-cover-count"_s);
      ASSERT_NE(count, nullptr);
      EXPECT_EQ(count->text(), expected) << c.count << " " << language;
    }
  }
}

TEST_F(CovenantScreensTest, TheCoverOfAnIntroductionWithoutSummaryHoldsOnlyTheLink) {
  startIn();
  const CommitmentCampaignDetail campaign{.title = u"Covenant"_s,
                                          .introSummary = u" \n "_s,
                                          .introBody = u"The whole introduction"_s,
                                          .myState = u"IN_PROGRESS"_s,
                                          .items = {screensItem(1)}};
  int begun = 0;
  place(new CovenantCoverScreen(
      campaign, [] {}, [&begun] { ++begun; }, window_.get()));
  EXPECT_FALSE(shown(u"covenant-cover-intro"_s));
  EXPECT_TRUE(shown(u"covenant-cover-read-full"_s));
  click(u"covenant-cover-read-full"_s);
  EXPECT_TRUE(modalOpen());
  EXPECT_TRUE(shown(u"covenant-intro-sheet-body"_s));
  dismissModal();
  click(u"covenant-cover-start"_s);
  EXPECT_EQ(begun, 1);
}

TEST_F(CovenantScreensTest, TheDeclinedScreenShowsOnlyAReasonThatIsNotBlank) {
  struct Case {
    std::optional<QString> reason;
    std::optional<QString> line;
  };
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt},
      {u"  \t "_s, std::nullopt},
      {u"  Not this year  "_s, u"Reason: \u2068Not this year\u2069"_s},
  };
  for (const Case& c : cases) {
    startIn();
    const CommitmentCampaignDetail campaign{.title = u"Covenant"_s,
                                            .myState = u"DECLINED"_s,
                                            .declineReason = c.reason,
                                            .items = {screensItem(1)}};
    place(new CovenantDeclinedScreen(
        campaign, false, [] {}, [] {}, window_.get()));
    EXPECT_TRUE(shown(u"covenant-declined-title"_s));
    auto* line = find<KitLabel>(u"covenant-declined-reason"_s);
    EXPECT_EQ(line ? std::optional<QString>(line->text()) : std::nullopt, c.line);
  }
  // While busy: start over is loading and close is disabled.
  startIn();
  place(new CovenantDeclinedScreen(
      {.title = u"Covenant"_s, .myState = u"DECLINED"_s}, true, [] {}, [] {}, window_.get()));
  EXPECT_TRUE(find<PrimaryButton>(u"covenant-resume-cta"_s)->isLoading());
  EXPECT_FALSE(find(u"covenant-close-cta"_s)->isEnabled());
}

TEST_F(CovenantScreensTest, TheQuestionPromptSendsOnlyTenTrimmedCharactersOrMore) {
  startIn();
  auto* body = place(new CovenantPromptBody({.title = u"Q"_s,
                                             .fieldLabel = u"Question"_s,
                                             .maxLength = 2000,
                                             .minLength = 10,
                                             .submitLabel = u"Send"_s},
                                            window_.get()));
  struct Case {
    QString typed;
    bool canSend;
  };
  const std::vector<Case> cases = {
      {u""_s, false},
      {u"   short   "_s, false},
      {u"  123456789  "_s, false},  // nine characters inside the blanks
      {u"1234567890"_s, true},
      {u"\n  Why this wording?  \n"_s, true},
  };
  for (const Case& c : cases) {
    body->field()->controller()->setText(c.typed);
    settle();
    EXPECT_EQ(body->submit()->isEnabled(), c.canSend) << c.typed.toStdString();
  }
  EXPECT_EQ(body->trimmedText(), u"Why this wording?"_s) << "surrounding blanks are not sent";
}

TEST_F(CovenantScreensTest, ThePromptGivesTheTrimmedTextOrNothingWhenClosed) {
  startIn();
  const CovenantPromptOptions options{.title = u"Reason"_s,
                                      .fieldLabel = u"Tell us"_s,
                                      .maxLength = 1000,
                                      .minLength = 0,
                                      .submitLabel = u"Send"_s};
  for (const bool send : {true, false}) {
    auto result = std::make_shared<std::optional<std::optional<QString>>>();
    foundation::spawn(
        [](QWidget* context, CovenantPromptOptions o,
           std::shared_ptr<std::optional<std::optional<QString>>> out) -> QCoro::Task<> {
          *out = co_await promptCovenantText(context, o);
        }(window_.get(), options, result),
        u"[Test]"_s);
    settle();
    ASSERT_TRUE(shown(u"covenant-prompt-field"_s));
    if (send) {
      find<HalvorenTextField>(u"covenant-prompt-field"_s)->controller()->setText(u"  Moving away  "_s);
      settle();
      click(u"covenant-prompt-submit"_s);
    } else {
      dismissModal();
    }
    ASSERT_TRUE(result->has_value()) << send;
    EXPECT_EQ(**result, send ? std::optional<QString>(u"Moving away"_s) : std::nullopt);
  }
}

}  // namespace
}  // namespace halvoren
