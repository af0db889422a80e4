// The tasks pane in the home shell: the card of the task picked in the list opens beside it in the two-pane
// layout, a fresh detail navigator per task, clearing also expands a collapsed list, and the selection
// outlives a narrow window.
#include "app/features/tasks/presentation/tasks_master_detail_pane.h"

#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/tasks/presentation/task_card_preview_data.h"
#include "app/features/tasks/presentation/task_card_screen.h"
#include "app/features/tasks/presentation/tasks_hub_screen.h"
#include "app/features/tasks/presentation/tasks_preview_data.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class TasksMasterDetailPaneTest : public ::testing::Test {
 protected:
  TasksMasterDetailPaneTest() {
    setApplicationTheme(HalvorenTheme::light());
    const foundation::DateTime now = foundation::DateTime::local(2026, 12, 16, 15, 0);
    std::vector<foundation::Override> overrides = TasksPreviewData::sample(now).overrides();
    QSet<QString> names;
    for (const foundation::Override& o : overrides) names.insert(o.name());
    // Two tasks whose cards the pane can show: 42 and 43.
    TaskCardPreviewData second = TaskCardPreviewData::sample(now);
    second.taskId = 43;
    second.detail->localKey = u"s:43"_s;
    second.detail->serverId = 43;
    for (const TaskCardPreviewData& card : {TaskCardPreviewData::sample(now), second}) {
      for (foundation::Override& o : card.overrides()) {
        if (names.contains(o.name())) continue;
        names.insert(o.name());
        overrides.push_back(std::move(o));
      }
    }
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    window_ = std::make_unique<QWidget>();
    pane_ = new TasksMasterDetailPane(*container_, window_.get());
    pane_->setOnCollapsedChanged([this](bool collapsed) { reported_ << collapsed; });
    resize(1200, 800);
    window_->show();
    foundation::testing::settleUi();
  }
  ~TasksMasterDetailPaneTest() override {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }
  void resize(int width, int height) {
    window_->resize(width, height);
    pane_->resize(width, height);
    foundation::testing::settleUi();
  }
  QString rootKey() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return pane_->detailHost() && pane_->detailHost()->root() ? pane_->detailHost()->root()->objectName()
                                                              : QString();
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
  TasksMasterDetailPane* pane_ = nullptr;
  QList<bool> reported_;
};

TEST_F(TasksMasterDetailPaneTest, APickedTaskOpensBesideTheListOnAFreshNavigator) {
  EXPECT_EQ(pane_->panes()->mode(), AdaptiveTwoPane::Mode::both);
  EXPECT_EQ(rootKey(), u"tasks-pane-empty"_s);
  EXPECT_NE(window_->findChild<QWidget*>(u"tasks-pane-new-task"_s), nullptr);

  pane_->select(42);
  EXPECT_EQ(rootKey(), u"task-card-42"_s);
  EXPECT_NE(qobject_cast<TaskCardScreen*>(pane_->detailHost()->root()), nullptr);

  // A page pushed over the first card goes when another task is picked.
  QPointer<QWidget> pushed = new QWidget;
  foundation::spawn(pane_->paneNavigator()->push(pushed), u"[Test]"_s);
  foundation::testing::settleUi();
  EXPECT_EQ(pane_->paneNavigator()->depth(), 1);
  pane_->select(43);
  foundation::testing::settleUi();
  EXPECT_EQ(rootKey(), u"task-card-43"_s);
  EXPECT_EQ(pane_->paneNavigator()->depth(), 0);
  EXPECT_TRUE(pushed.isNull());
}

TEST_F(TasksMasterDetailPaneTest, ClearingExpandsACollapsedListAndSaysSo) {
  pane_->select(42);
  pane_->toggleCollapsed();
  EXPECT_EQ(pane_->panes()->mode(), AdaptiveTwoPane::Mode::detailOnly);
  // Another task keeps the list collapsed.
  pane_->select(43);
  EXPECT_TRUE(pane_->collapsed());
  pane_->clear();
  EXPECT_FALSE(pane_->collapsed());
  EXPECT_EQ(pane_->panes()->mode(), AdaptiveTwoPane::Mode::both);
  EXPECT_EQ(reported_, (QList<bool>{true, false}));
  EXPECT_EQ(rootKey(), u"tasks-pane-empty"_s);
}

TEST_F(TasksMasterDetailPaneTest, TheSelectionOutlivesANarrowWindow) {
  pane_->hub()->selectSegment(TasksSegment::all);
  pane_->select(42);
  resize(520, 800);
  EXPECT_EQ(pane_->panes()->mode(), AdaptiveTwoPane::Mode::masterOnly);
  resize(1200, 800);
  EXPECT_EQ(pane_->panes()->mode(), AdaptiveTwoPane::Mode::both);
  EXPECT_EQ(rootKey(), u"task-card-42"_s);
  EXPECT_EQ(pane_->hub()->segment(), TasksSegment::all);
}

}  // namespace
}  // namespace halvoren
