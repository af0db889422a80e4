// The pill of a task a rotation created: its text in both languages and its tap, and the task card showing it
// through the card's pill builder for a task with a rotation, opening that rotation's card.
#include "app/features/tasks/presentation/duties/duty_pill.h"

#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/tasks/presentation/task_card_preview_data.h"
#include "app/features/tasks/presentation/task_card_screen.h"
#include "app/features/tasks/presentation/task_duty_pill_slot.h"

#include "foundation/router/router.h"

#include "foundation/testing/run_async.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(DutyPillTest, ReadsServingRotationAndRunsItsActionOnATap) {
  setApplicationTheme(HalvorenTheme::dark());
  for (const auto& [language, text] :
       {std::pair{u"en"_s, u"Serving rotation"_s}, std::pair{u"ru"_s, u"Очередность служения"_s}}) {
    QWidget window;
    window.setLocale(QLocale(language));
    int taps = 0;
    auto* pill = new DutyPill([&taps] { ++taps; }, &window);
    window.show();
    pill->resize(pill->sizeHint());
    EXPECT_EQ(pill->objectName(), u"task-duty-pill"_s);
    EXPECT_EQ(pill->label(), text);
    EXPECT_GT(pill->sizeHint().width(), QFontMetrics(pill->font()).horizontalAdvance(text) / 2);
    QTest::mouseClick(pill, Qt::LeftButton, {}, pill->rect().center());
    foundation::testing::settleUi();
    EXPECT_EQ(taps, 1);
  }
  clearApplicationTheme();
}

TEST(DutyPillTest, TheTaskCardShowsThePillOfItsRotationThroughThePillBuilder) {
  setApplicationTheme(HalvorenTheme::light());
  struct Case {
    const char* name;
    std::optional<qint64> templateId;
    bool builderGiven;
    bool pill;
  };
  const std::vector<Case> cases = {
      {"rotation task", 12, true, true},
      {"plain task", std::nullopt, true, false},
      {"no builder in the container", 12, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaskCardPreviewData data = TaskCardPreviewData::sample(foundation::DateTime::local(2026, 12, 16, 15, 0));
    data.detail->templateId = c.templateId;
    auto overrides = data.overrides();
    if (c.builderGiven)
      overrides.push_back(taskDutyPillBuilderProvider.overrideWithValue(TaskDutyPillBuilder(&buildDutyPill)));
    std::vector<foundation::Route> routes;
    for (const QString& pattern : {u"/tasks"_s, u"/tasks/:taskId"_s, u"/tasks/duty/:templateId"_s}) {
      routes.push_back(
          foundation::Route::screen(pattern, [](const foundation::RouteState&) { return new QWidget; }));
    }
    auto router =
        std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/tasks/42"_s});
    overrides.push_back(appRouterProvider.overrideWithValue(router));
    {
      foundation::ProviderContainer container(std::move(overrides));
      QWidget window;
      window.resize(420, 900);
      auto* card = new TaskCardScreen(container, data.taskId, &window);
      card->resize(420, 900);
      window.show();
      foundation::testing::settleUi();
      auto* pill = window.findChild<DutyPill*>(u"task-duty-pill"_s);
      ASSERT_EQ(pill != nullptr, c.pill);
      if (pill) {
        EXPECT_TRUE(pill->isVisibleTo(&window));
        QTest::mouseClick(pill, Qt::LeftButton, {}, pill->rect().center());
        foundation::testing::settleUi();
        EXPECT_EQ(router->location(), u"/tasks/duty/12"_s);
      }
    }
    foundation::testing::settleUi();
  }
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
