// The forms hub over a scripted server: the available forms with their badges, the submissions with their
// statuses and answers, the empty and failed states with a retry, and where a tapped form opens.

#include "app/features/forms/hub/forms_hub_screen.h"

#include "app/core/ui/badges/my_submission_badge.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/forms/hub/forms_screen_testing.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::availableJson;
using testing::mySubmissionJson;

class FormsHubScreenTest : public testing::FormsScreenFixture {
 protected:
  void startHub(std::vector<foundation::Override> extra = {}, const char* language = "en") {
    extra.push_back(routerOverride({"/home", "/forms/fill/:formId"}));
    startForms(QSize(420, 900), std::move(extra), language);
  }
  void serveMine(std::vector<foundation::Json> items) {
    foundation::Json list = foundation::Json::array();
    for (auto& i : items) list.push_back(std::move(i));
    const qint64 total = static_cast<qint64>(list.size());
    answer(
        u"GET /api/v1/forms/submissions/my"_s,
        foundation::FakeReply::json(
            200, {{"success", true},
                  {"data", std::move(list)},
                  {"error", nullptr},
                  {"meta", {{"requestId", "rq"}}},
                  {"pagination", {{"page", 0}, {"size", 20}, {"totalElements", total}, {"totalPages", 1}}}}));
  }
};

TEST_F(FormsHubScreenTest, AvailableFormsInServerOrderWithTheBadgeOfWhatWasSent) {
  serveAvailable({availableJson(3, "Camp", "INTAKE", "2026-05-01T10:00:00Z"), availableJson(4, "Feedback"),
                  availableJson(5, "Volunteers", nullptr, "2026-05-02T10:00:00Z")});
  startHub();
  place(new FormsHubScreen(*container_, {}));
  ASSERT_TRUE(shown(u"available-form-3"_s));
  ASSERT_TRUE(shown(u"available-form-4"_s));
  const auto hasBadge = [&](const char* key) {
    return find(QString::fromLatin1(key))->findChild<MySubmissionBadge*>() != nullptr;
  };
  EXPECT_TRUE(hasBadge("available-form-3"));
  EXPECT_FALSE(hasBadge("available-form-4"));
  EXPECT_TRUE(hasBadge("available-form-5"));
}

TEST_F(FormsHubScreenTest, ARowPushesTheFillScreenOrHandsTheFormToThePane) {
  serveAvailable({availableJson(3, "Camp")});
  startHub();
  place(new FormsHubScreen(*container_, {}));
  click(u"available-form-3-row"_s);
  EXPECT_EQ(topLocation(), u"/forms/fill/3"_s);
  stop();
  startHub();
  std::optional<qint64> picked;
  place(new FormsHubScreen(*container_, {.onSelect = [&](const AvailableForm& f) { picked = f.id; }}));
  click(u"available-form-3-row"_s);
  EXPECT_EQ(picked, std::optional<qint64>(3));
  EXPECT_EQ(topLocation(), u"/home"_s);
}

TEST_F(FormsHubScreenTest, EmptyAndFailedListsAndARetryThatLoadsAgain) {
  serveAvailable({});
  startHub();
  place(new FormsHubScreen(*container_, {}));
  EXPECT_EQ(find<KitLabel>(u"forms-empty-title"_s)->text(), u"No forms yet"_s);
  stop();
  answer(u"GET /api/v1/forms/available"_s, refusal(500, "INTERNAL"));
  startHub();
  place(new FormsHubScreen(*container_, {}));
  EXPECT_EQ(find<KitLabel>(u"forms-list-error"_s)->text(), u"Failed to load forms"_s);
  serveAvailable({availableJson(3, "Camp")});
  click(u"forms-list-error-retry"_s);
  EXPECT_TRUE(shown(u"available-form-3"_s));
}

TEST_F(FormsHubScreenTest, TheMineTabShowsStatusesAndOpensTheAnswers) {
  serveAvailable({});
  serveMine({mySubmissionJson(41, "Camp", "DONE",
                              {{"name", "Anna"}, {"scan", {7, 8, 9}}, {"city", {{"value", "Kazan"}}}}),
             mySubmissionJson(42, "Feedback", "WAITING")});
  startHub({}, "ru");
  auto* hub = place(new FormsHubScreen(*container_, {}));
  click(u"forms-segment-mine"_s);
  EXPECT_EQ(hub->tab(), FormsHubTab::mine);
  ASSERT_TRUE(shown(u"my-submission-41"_s));
  const QList<KitLabel*> labels = find(u"my-submission-42"_s)->findChildren<KitLabel*>();
  ASSERT_FALSE(labels.isEmpty());
  EXPECT_EQ(labels.first()->text(), u"Feedback"_s);
  click(u"my-submission-41"_s);
  ASSERT_TRUE(modalOpen());
  QStringList texts;
  for (auto* label : window_->findChildren<KitLabel*>())
    if (label->isVisibleTo(window_.get())) texts.append(label->text());
  EXPECT_TRUE(texts.contains(u"Anna"_s));
  EXPECT_TRUE(texts.contains(u"3 файла"_s));
  EXPECT_TRUE(texts.contains(u"Kazan"_s));
}

TEST_F(FormsHubScreenTest, AnEmptyHistorySaysHowToFillItIn) {
  serveAvailable({});
  serveMine({});
  startHub();
  place(new FormsHubScreen(*container_, {}));
  click(u"forms-segment-mine"_s);
  ASSERT_TRUE(find<KitLabel>(u"forms-empty-title"_s));
  EXPECT_EQ(find<KitLabel>(u"forms-empty-title"_s)->text(), u"No submissions yet"_s);
}

}  // namespace
}  // namespace halvoren
