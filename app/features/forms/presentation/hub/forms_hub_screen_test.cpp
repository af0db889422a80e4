// The forms hub over a scripted server: the available forms with their badges, the submissions with their
// statuses and answers, the empty and failed states with a retry, and where a tapped form opens.

#include "app/features/forms/presentation/hub/forms_hub_screen.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/form_card_rows.h"
#include "app/features/forms/presentation/hub/forms_screen_testing.h"

#include "foundation/testing/tab_walk.h"

#include <QtCore/QCoreApplication>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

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
  void serveMine(std::vector<foundation::Json> items, int page = 0, int pages = 1,
                 QString request = u"GET /api/v1/forms/submissions/my"_s) {
    foundation::Json list = foundation::Json::array();
    for (auto& i : items) list.push_back(std::move(i));
    const qint64 total = static_cast<qint64>(list.size()) * pages;
    answer(request,
           foundation::FakeReply::json(
               200, {{"success", true},
                     {"data", std::move(list)},
                     {"error", nullptr},
                     {"meta", {{"requestId", "rq"}}},
                     {"pagination",
                      {{"page", page}, {"size", 20}, {"totalElements", total}, {"totalPages", pages}}}}));
  }
  const FormCardRows::Row* row(FormsHubScreen* hub, const QString& key) { return hub->rows()->rowOfKey(key); }
};

TEST_F(FormsHubScreenTest, AvailableFormsInServerOrderWithTheBadgeOfWhatWasSent) {
  serveAvailable({availableJson(3, "Camp", "INTAKE", "2026-05-01T10:00:00Z"), availableJson(4, "Feedback"),
                  availableJson(5, "Volunteers", nullptr, "2026-05-02T10:00:00Z")});
  startHub();
  auto* hub = place(new FormsHubScreen(*container_, {}));
  ASSERT_TRUE(formsRowShown(u"available-form-3"_s));
  ASSERT_TRUE(formsRowShown(u"available-form-4"_s));
  EXPECT_EQ(formsList()->visibleKeys().mid(0, 3),
            QStringList({u"available-form-3"_s, u"available-form-4"_s, u"available-form-5"_s}));
  EXPECT_EQ(row(hub, u"available-form-3"_s)->chip, u"You are registered"_s);
  EXPECT_EQ(row(hub, u"available-form-4"_s)->chip, QString());
  EXPECT_EQ(row(hub, u"available-form-5"_s)->chip, u"Application sent"_s);
}

// The Available / Mine switch sits above the list and is walked before it, from a control of the window made
// after the hub: on a hub built before it joined its window, and after the language changes while it is
// shown (both make the bar again), both ways.
TEST_F(FormsHubScreenTest, TabWalksTheAvailableMineSwitchBeforeTheList) {
  serveAvailable({availableJson(3, "Camp"), availableJson(4, "Feedback")});
  startHub();
  place(new FormsHubScreen(*container_, {}));
  auto* later = new QPushButton(u"Later"_s, window_.get());
  later->setObjectName(u"made-after-the-hub"_s);
  later->show();
  QApplication::setActiveWindow(window_.get());
  settle();

  const QStringList readingOrder = {u"forms-segment-available"_s, u"forms-segment-mine"_s, u"forms-list"_s};
  for (const char* language : {"en", "ru"}) {
    SCOPED_TRACE(language);
    window_->setLocale(QLocale(QString::fromLatin1(language)));
    settle();
    const QStringList walked = foundation::testing::tabWalk(later);
    EXPECT_EQ(foundation::testing::walkedAmong(walked, readingOrder), readingOrder)
        << walked.join(u", "_s).toStdString();
    QStringList back = foundation::testing::tabWalk(later, false);
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, walked) << "Shift+Tab walks the same stops the other way";
  }
}

TEST_F(FormsHubScreenTest, ARowPushesTheFillScreenOrHandsTheFormToThePane) {
  serveAvailable({availableJson(3, "Camp")});
  startHub();
  place(new FormsHubScreen(*container_, {}));
  clickFormsRow(u"available-form-3"_s);
  EXPECT_EQ(topLocation(), u"/forms/fill/3"_s);
  stop();
  startHub();
  std::optional<qint64> picked;
  place(new FormsHubScreen(*container_, {.onSelect = [&](const AvailableForm& f) { picked = f.id; }}));
  clickFormsRow(u"available-form-3"_s);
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
  EXPECT_TRUE(formsRowShown(u"available-form-3"_s));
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
  ASSERT_TRUE(formsRowShown(u"my-submission-41"_s));
  EXPECT_EQ(row(hub, u"my-submission-42"_s)->title, u"Feedback"_s);
  EXPECT_EQ(row(hub, u"my-submission-41"_s)->chip, u"Обработана"_s);
  EXPECT_EQ(row(hub, u"my-submission-42"_s)->chip, u"WAITING"_s)
      << "a status the client does not know, as sent";
  clickFormsRow(u"my-submission-41"_s);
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

TEST_F(FormsHubScreenTest, ScrollingTheHistoryToItsEndLoadsTheNextPageOnce) {
  const QString mine = u"GET /api/v1/forms/submissions/my"_s;
  const auto page = [](qint64 first) {
    std::vector<foundation::Json> items;
    for (qint64 id = first; id < first + 20; ++id) items.push_back(mySubmissionJson(id, "Camp", "NEW"));
    return items;
  };
  std::vector<foundation::Json> forms;
  for (qint64 id = 1; id <= 30; ++id) forms.push_back(availableJson(id, "Feedback"));
  serveAvailable(std::move(forms));
  serveMine(page(1), 0, 3);
  startHub();
  auto* hub = place(new FormsHubScreen(*container_, {}));
  scrollFormsListToEnd();
  EXPECT_EQ(server_.hitsOf(mine), 0) << "the available tab has no further pages";

  click(u"forms-segment-mine"_s);
  ASSERT_TRUE(formsRowShown(u"my-submission-1"_s));
  EXPECT_EQ(server_.hitsOf(mine), 1) << "the first page fills the window: no second one yet";
  serveMine(page(21), 1, 3);
  scrollFormsListToEnd();
  EXPECT_EQ(server_.hitsOf(mine), 2);
  EXPECT_NE(row(hub, u"my-submission-40"_s), nullptr) << "the next page joins the list";
  EXPECT_EQ(server_.hitsOf(mine), 2) << "the list's old end is far from its new one: nothing more is asked";
  serveMine(page(41), 2, 3);
  scrollFormsListToEnd();
  EXPECT_EQ(server_.hitsOf(mine), 3);
  scrollFormsListToEnd();
  EXPECT_EQ(server_.hitsOf(mine), 3) << "after the last page";
}

// A history too short to scroll whose next page fails: the list's retry row says so, a key asks nothing, and
// the row's button asks the page again.
TEST_F(FormsHubScreenTest, AFailedPageOfAShortHistoryShowsTheRetryRowWhichAsksItAgain) {
  const QString mine = u"GET /api/v1/forms/submissions/my"_s;
  serveAvailable({});
  serveMine({mySubmissionJson(1, "Camp", "NEW"), mySubmissionJson(2, "Camp", "NEW")}, 0, 3);
  startHub();
  auto* hub = place(new FormsHubScreen(*container_, {}));
  // Every reply is held a second, so that the first page and the next can be told apart.
  server_.delay = std::chrono::seconds(1);
  click(u"forms-segment-mine"_s);
  EXPECT_EQ(hitsOf(mine), 1);
  answer(mine, refusal(500, "INTERNAL"));
  clock_.advance(std::chrono::seconds(1));
  settle();
  ASSERT_TRUE(formsRowShown(u"my-submission-2"_s));
  EXPECT_EQ(hitsOf(mine), 2) << "the short list asks for its next page at once";
  clock_.advance(std::chrono::seconds(1));
  settle();
  const int failedAsks = hitsOf(mine);
  ASSERT_TRUE(formsRowShown(FormsHubScreen::retryMoreKey()));
  ASSERT_TRUE(shown(FormsHubScreen::retryMoreKey() + u"-button"_s));
  EXPECT_EQ(find<KitLabel>(FormsHubScreen::retryMoreKey() + u"-text"_s)->text(),
            u"Couldn't load more submissions"_s);
  QTest::keyClick(formsList(), Qt::Key_End);
  settle();
  EXPECT_EQ(hitsOf(mine), failedAsks) << "a failed page is asked again from its row only";

  serveMine({mySubmissionJson(3, "Camp", "NEW")}, 1, 2);
  click(FormsHubScreen::retryMoreKey() + u"-button"_s);
  EXPECT_EQ(hitsOf(mine), failedAsks + 1);
  clock_.advance(std::chrono::seconds(1));
  settle();
  EXPECT_NE(row(hub, u"my-submission-3"_s), nullptr) << "the page joins the list";
  EXPECT_FALSE(formsRowShown(FormsHubScreen::retryMoreKey()));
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
    const auto height = [&](qint64 id) {
      const std::optional<QRectF> box = formsRow(u"available-form-"_s + QString::number(id));
      return box ? box->height() : 0.0;
    };
    for (qint64 id : {1, 2, 5}) EXPECT_GE(height(id), 52) << "form " << id << " at " << look.width;
    // The title's two lines, the description's two and the badge make the row taller, never clip it.
    EXPECT_GT(height(2), height(1) + 30) << "a two-line title, a description and a badge";
    ASSERT_TRUE(formsRow(u"available-form-1"_s));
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
