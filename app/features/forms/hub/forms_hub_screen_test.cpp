// The forms hub over a scripted server: the available forms with their badges, the submissions with their
// statuses and answers, the empty and failed states with a retry, and where a tapped form opens.

#include "app/features/forms/hub/forms_hub_screen.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/ui/badges/my_submission_badge.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/forms/hub/forms_screen_testing.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::availableJson;
using testing::mySubmissionJson;

class FormsHubScreenTest : public testing::FormsScreenFixture {
 protected:
  void startHub(std::vector<foundation::Override> extra = {}, const char* language = "en",
                QSize size = QSize(420, 900)) {
    extra.push_back(routerOverride({"/home", "/forms/fill/:formId"}));
    startForms(size, std::move(extra), language);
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
  // Each answer's text is keyed by its field, as the end-to-end steps read it.
  ASSERT_NE(find(u"form-answer-scan"_s), nullptr);
  EXPECT_EQ(find(u"form-answer-scan"_s)->accessibleName(), u"3 файла"_s);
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

TEST_F(FormsHubScreenTest, RowsWhoseTitleWrapsShowAllOfItInBothThemesAndLanguages) {
  struct Look {
    const char* language;
    bool dark;
    int width;  // 360: the list beside a form; 700: a narrow window
  };
  const std::vector<Look> looks = {{"en", false, 360}, {"en", true, 700}, {"ru", true, 360},
                                   {"ru", false, 700}, {"en", true, 360}, {"ru", false, 360}};
  for (const Look& look : looks) {
    setApplicationTheme(look.dark ? HalvorenTheme::dark() : HalvorenTheme::light());
    // More forms than the window holds, so that the list scrolls.
    std::vector<foundation::Json> forms;
    forms.push_back(availableJson(1, "Camp"));
    forms.push_back(
        availableJson(2, "Winter retreat at Pine Lodge for the whole church family / Зимний выезд", "INTAKE",
                      "2026-05-01T10:00:00Z",
                      "Three days in the pines with talks, meals and a choir evening for everyone"));
    for (qint64 id = 3; id <= 13; ++id) forms.push_back(availableJson(id, "Feedback"));
    serveAvailable(std::move(forms));
    startHub({}, look.language, QSize(look.width, 800));
    place(new FormsHubScreen(*container_, {}));
    for (qint64 id : {1, 2, 5}) {
      auto* row = find<HalvorenFormRow>(u"available-form-"_s + QString::number(id) + u"-row"_s);
      ASSERT_NE(row, nullptr) << id;
      QWidget* texts = row->titleWidget();
      ASSERT_NE(texts, nullptr);
      EXPECT_GE(texts->height(), texts->heightForWidth(texts->width()))
          << "form " << id << " at " << look.width << " " << look.language;
      EXPECT_GE(texts->y(), 0) << id;
      EXPECT_LE(texts->y() + texts->height(), row->height()) << id;
      for (auto* label : texts->findChildren<KitLabel*>())
        EXPECT_LE(label->y() + label->height(), texts->height()) << label->text().toStdString();
    }
    const auto* wrapped = find<HalvorenFormRow>(u"available-form-2-row"_s);
    const auto* plain = find<HalvorenFormRow>(u"available-form-1-row"_s);
    EXPECT_GT(wrapped->height(), plain->height() + 30) << "a two-line title, a description and a badge";
    const QString name = QStringLiteral("/forms_hub_two_lines_%1_%2_%3.png")
                             .arg(QString::fromLatin1(look.language), look.dark ? u"dark"_s : u"light"_s)
                             .arg(look.width);
    window_->grab().save(QCoreApplication::applicationDirPath() + name);
    stop();
  }
  clearApplicationTheme();
  setApplicationTheme(HalvorenTheme::light());
}

}  // namespace
}  // namespace halvoren
