// A task's full history: the pages it asks for (50, 50, then the last 20, then nothing), a page that says
// "more" without a cursor, a failed page retried from the same cursor, one request at a time, and what the
// screen shows for each state.
#include "app/features/tasks/presentation/task_activity_screen.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/tasks/presentation/task_card_preview_data.h"
#include "app/features/tasks/presentation/task_card_sections.h"
#include "app/features/tasks/presentation/task_screens_test_support.h"

#include "foundation/async/completer.h"
#include "foundation/testing/run_async.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

api::TaskActivityResponse entry(qint64 id, const QString& kind = u"STATUS_CHANGED"_s) {
  api::TaskActivityResponse e;
  e.id = id;
  e.taskId = 42;
  e.kind = kind;
  e.createdAt = foundation::DateTime::utc(2026, 12, 1, 23, 30);
  return e;
}

// A history of `total` entries served 50 at a time, the cursor being the number already given.
struct PagedHistory {
  int total = 0;
  QStringList asked;
  bool fail = false;

  TaskActivityPage page(const std::optional<QString>& cursor) {
    asked << cursor.value_or(u"-"_s);
    if (fail) throw std::runtime_error("offline");
    const int from = cursor ? cursor->toInt() : 0;
    const int to = std::min(total, from + 50);
    TaskActivityPage p;
    for (int i = from; i < to; ++i) p.items << entry(i + 1);
    p.hasMore = to < total;
    if (p.hasMore) p.nextCursor = QString::number(to);
    return p;
  }
};

QCoro::Task<TaskActivityPage> serve(PagedHistory* history, std::optional<QString> cursor) {
  co_return history->page(cursor);
}

TEST(TaskActivityPagerTest, LoadsFiftyFiftyTwentyAndThenStops) {
  PagedHistory history{.total = 120};
  TaskActivityPager pager([&history](std::optional<QString> cursor) { return serve(&history, cursor); });
  for (int expected : {50, 100, 120, 120}) {
    foundation::testing::runTask(pager.loadMore());
    EXPECT_EQ(pager.entries().size(), expected);
  }
  EXPECT_EQ(history.asked, (QStringList{u"-"_s, u"50"_s, u"100"_s}));
  EXPECT_FALSE(pager.hasMore());
}

TEST(TaskActivityPagerTest, MoreWithoutACursorEndsTheHistory) {
  int calls = 0;
  TaskActivityPager pager([&calls](std::optional<QString>) -> QCoro::Task<TaskActivityPage> {
    ++calls;
    co_return TaskActivityPage{.items = {entry(1)}, .nextCursor = std::nullopt, .hasMore = true};
  });
  foundation::testing::runTask(pager.loadMore());
  foundation::testing::runTask(pager.loadMore());
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(pager.hasMore());
}

TEST(TaskActivityPagerTest, AFailedPageIsAskedForAgainFromTheSameCursor) {
  PagedHistory history{.total = 70};
  TaskActivityPager pager([&history](std::optional<QString> cursor) { return serve(&history, cursor); });
  foundation::testing::runTask(pager.loadMore());
  history.fail = true;
  foundation::testing::runTask(pager.loadMore());
  EXPECT_TRUE(pager.failed());
  EXPECT_EQ(pager.entries().size(), 50);
  history.fail = false;
  foundation::testing::runTask(pager.loadMore());
  EXPECT_FALSE(pager.failed());
  EXPECT_EQ(pager.entries().size(), 70);
  EXPECT_EQ(history.asked, (QStringList{u"-"_s, u"50"_s, u"50"_s}));
}

TEST(TaskActivityPagerTest, OnlyOnePageIsAskedForAtATime) {
  foundation::Completer<TaskActivityPage> reply;
  int calls = 0;
  TaskActivityPager pager([&](std::optional<QString>) -> QCoro::Task<TaskActivityPage> {
    ++calls;
    co_return co_await reply.future();
  });
  auto first = pager.loadMore();
  auto second = pager.loadMore();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(pager.loading());
  // A restart while the page is in flight empties the list; the page lands in it.
  pager.restart();
  reply.complete(TaskActivityPage{.items = {entry(7)}, .nextCursor = std::nullopt, .hasMore = false});
  foundation::testing::settleUi();
  ASSERT_EQ(pager.entries().size(), 1);
  EXPECT_EQ(pager.entries()[0].id, 7);
  EXPECT_FALSE(pager.loading());
}

class TaskActivityScreenTest : public ::testing::Test {
 protected:
  TaskActivityScreenTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~TaskActivityScreenTest() override {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }
  TaskActivityScreen* open() {
    container_ = std::make_unique<foundation::ProviderContainer>(data_.overrides(writes_));
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 700);
    auto* screen = new TaskActivityScreen(*container_, 42, window_.get());
    screen->resize(420, 700);
    window_->show();
    foundation::testing::settleUi();
    return screen;
  }
  bool shown(const QString& key) const {
    QWidget* w = window_->findChild<QWidget*>(key);
    return w && w->isVisibleTo(window_.get());
  }

  TaskCardPreviewData data_ = TaskCardPreviewData::sample(foundation::DateTime::local(2026, 12, 16, 15, 0));
  std::shared_ptr<testing::RecordingTaskWrites> writes_ = std::make_shared<testing::RecordingTaskWrites>();
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
};

TEST_F(TaskActivityScreenTest, ScrollingNearTheEndLoadsTheNextPage) {
  PagedHistory history{.total = 120};
  for (const std::optional<QString>& cursor :
       {std::optional<QString>(), std::optional<QString>(u"50"_s), std::optional<QString>(u"100"_s)}) {
    writes_->activityPages << history.page(cursor);
  }
  TaskActivityScreen* screen = open();
  EXPECT_EQ(writes_->calls, QStringList{u"activity 42 -"_s});
  EXPECT_EQ(screen->pager().entries().size(), 50);
  EXPECT_TRUE(shown(u"task-activity-50"_s));
  QScrollBar* bar = screen->list()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 200);
  bar->setValue(bar->maximum() - 201);
  foundation::testing::settleUi();
  EXPECT_EQ(writes_->calls.size(), 1) << "not yet within 200 px of the end";
  bar->setValue(bar->maximum() - 200);
  foundation::testing::settleUi();
  EXPECT_EQ(screen->pager().entries().size(), 100);
  bar->setValue(bar->maximum());
  foundation::testing::settleUi();
  bar->setValue(bar->maximum());
  foundation::testing::settleUi();
  EXPECT_EQ(screen->pager().entries().size(), 120);
  EXPECT_EQ(writes_->calls, (QStringList{u"activity 42 -"_s, u"activity 42 50"_s, u"activity 42 100"_s}));
}

TEST_F(TaskActivityScreenTest, EmptyHistoryAndUnknownKinds) {
  open();
  EXPECT_TRUE(shown(u"task-activity-empty"_s));
  const TasksCardStrings en = TasksCardStrings::of(window_.get());
  EXPECT_EQ(taskActivityLabel(en, u"PARTICIPANT_ADDED"_s), u"Participant added"_s);
  EXPECT_EQ(taskActivityLabel(en, u"SOMETHING_NEW"_s), u"SOMETHING_NEW"_s);
}

}  // namespace
}  // namespace halvoren
