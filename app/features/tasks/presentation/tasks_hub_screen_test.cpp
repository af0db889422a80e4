// The tasks hub over sample data: which view shows while searching, what the views list, and what the rows
// offer on the desktop (menu, keys, the failed mark).
#include "app/features/tasks/presentation/tasks_hub_screen.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/core/ui/list/virtual_list_accessible.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/testing/row_menu_keys_testing.h"
#include "app/features/tasks/presentation/all_tasks_view.h"
#include "app/features/tasks/presentation/due_buckets_view.h"
#include "app/features/tasks/presentation/my_day_view.h"
#include "app/features/tasks/presentation/my_tasks_view.h"
#include "app/features/tasks/presentation/task_list_rows.h"
#include "app/features/tasks/presentation/task_list_view.h"
#include "app/features/tasks/presentation/tasks_empty_state.h"
#include "app/features/tasks/presentation/tasks_preview_data.h"
#include "app/l10n/received_text.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/testing/run_async.h"

#include <QtGui/QAccessible>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class TasksHubScreenTest : public ::testing::Test {
 protected:
  TasksHubScreenTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~TasksHubScreenTest() override {
    hub_.reset();
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  void open(TasksPreviewData data, const char* language = "en") {
    auto overrides = data.overrides();
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    hub_ = std::make_unique<QWidget>();
    hub_->setLocale(QLocale(QString::fromLatin1(language)));
    screen_ = new TasksHubScreen(*container_, TasksSegment::day, hub_.get());
    screen_->resize(420, 760);
    hub_->resize(420, 760);
    hub_->show();
    foundation::testing::settleUi();
  }
  QStringList keysOf(TasksSegment segment) const {
    QStringList keys;
    for (const TaskListItem& item : screen_->view(segment)->list()->items()) keys << item.key();
    return keys;
  }

  // Wednesday 16 December 2026, 15:00.
  const foundation::DateTime now_ = foundation::DateTime::local(2026, 12, 16, 15, 0);
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> hub_;
  TasksHubScreen* screen_ = nullptr;
};

TEST_F(TasksHubScreenTest, SearchShowsAllUntilASegmentIsPickedAndReturnsToTheLastPick) {
  open(TasksPreviewData::sample(now_));
  EXPECT_EQ(screen_->shownSegment(), TasksSegment::day);
  ListSearchController* search = screen_->search();
  search->activate();
  EXPECT_EQ(screen_->shownSegment(), TasksSegment::all);
  screen_->selectSegment(TasksSegment::deadlines);
  EXPECT_EQ(screen_->shownSegment(), TasksSegment::deadlines);
  search->textController().setText(u"coffee"_s);
  foundation::testing::settleUi();
  EXPECT_EQ(screen_->shownSegment(), TasksSegment::all);
  EXPECT_EQ(keysOf(TasksSegment::all), QStringList{u"task-row-s:2"_s});
  search->cancel();
  EXPECT_EQ(screen_->shownSegment(), TasksSegment::deadlines);
  EXPECT_EQ(keysOf(TasksSegment::all).size(), 6);
  screen_->setActive(false);
  EXPECT_FALSE(search->isActive());
}

TEST_F(TasksHubScreenTest, ViewsGroupThePlanningList) {
  open(TasksPreviewData::sample(now_), "ru");
  EXPECT_EQ(keysOf(TasksSegment::day), (QStringList{u"task-section-overdue"_s, u"task-row-s:1"_s,
                                                    u"task-section-today"_s, u"task-row-s:2"_s}));
  auto* summary = screen_->findChild<KitLabel*>(u"tasks-my-day-summary"_s);
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->text(), u"2 задачи · 1 просрочена"_s);
  // Due: every bucket with tasks, "Label (count)"; a folded bucket keeps its header only.
  QStringList due = keysOf(TasksSegment::deadlines);
  EXPECT_EQ(due.filter(u"task-section-"_s).size(), 5);
  auto* dueView = static_cast<DueBucketsView*>(screen_->view(TasksSegment::deadlines));
  dueView->toggleBucket(DueBucket::overdue);
  due = keysOf(TasksSegment::deadlines);
  EXPECT_FALSE(due.contains(u"task-row-s:1"_s));
  EXPECT_EQ(screen_->view(TasksSegment::deadlines)->list()->items().first().header->text,
            u"Просрочено (1)"_s);
}

TEST_F(TasksHubScreenTest, EmptyListsShowTheirEmptyState) {
  TasksPreviewData data = TasksPreviewData::sample(now_);
  data.planning.clear();
  data.all.clear();
  open(data);
  for (TasksSegment segment :
       {TasksSegment::day, TasksSegment::my, TasksSegment::all, TasksSegment::deadlines}) {
    auto* empty = qobject_cast<TasksEmptyState*>(screen_->view(segment)->emptyState());
    ASSERT_NE(empty, nullptr) << int(segment);
    EXPECT_FALSE(empty->title().isEmpty());
  }
  EXPECT_EQ(qobject_cast<TasksEmptyState*>(screen_->view(TasksSegment::day)->emptyState())->title(),
            u"You're all done for today!"_s);
}

TEST_F(TasksHubScreenTest, RowsOfferWhatTheirListAllows) {
  open(TasksPreviewData::sample(now_));
  TaskListView* day = screen_->view(TasksSegment::day)->list();
  const QStringList actions{u"task-row-menu-done"_s, u"task-row-menu-tomorrow"_s,
                            u"task-row-menu-reschedule"_s, u"task-row-menu-defer"_s};
  QStringList offered;
  for (const ActionMenuItem& item : day->rowMenuItems(u"task-row-s:1"_s).actions) offered << item.key;
  EXPECT_EQ(offered, actions);
  // All has plain rows: no menu.
  EXPECT_EQ(screen_->view(TasksSegment::all)->list()->rowMenuItems(u"task-row-s:6"_s).count(), 0);

  // The keyboard: down to the first row, Ctrl+Enter completes it.
  screen_->selectSegment(TasksSegment::day);
  QSignalSpy requested(day, &TaskListView::actionRequested);
  QTest::keyClick(day->listView(), Qt::Key_Down);
  QTest::keyClick(day->listView(), Qt::Key_Return, Qt::ControlModifier);
  ASSERT_EQ(requested.size(), 1);
  EXPECT_EQ(requested[0][0].value<Task>().localKey, u"s:1"_s);
  EXPECT_EQ(requested[0][1].value<TaskRowAction>(), TaskRowAction::done);

  // The menu key opens the row's menu under it, whose keys choose its last action.
  testing::expectRowMenuKeys(*hub_, {.list = day->listView(),
                                     .row = u"task-row-s:1"_s,
                                     .menu = u"task-row-menu"_s,
                                     .items = actions,
                                     .settle = [] { foundation::testing::settleUi(); }});
  ASSERT_EQ(requested.size(), 2);
  EXPECT_EQ(requested[1][0].value<Task>().localKey, u"s:1"_s);
  EXPECT_EQ(requested[1][1].value<TaskRowAction>(), TaskRowAction::defer);
}

TEST_F(TasksHubScreenTest, RowsShowTheirMetaLineAndMarks) {
  open(TasksPreviewData::sample(now_));
  TaskListView* due = screen_->view(TasksSegment::deadlines)->list();
  const auto row = [&](const QString& key) { return *due->rows()->itemOfKey(key)->row; };
  EXPECT_EQ(due->rows()->metaTexts(row(u"task-row-s:1"_s), due),
            (QStringList{u"Dec 15"_s, u"\u2068Youth camp\u2069"_s}));
  EXPECT_EQ(due->rows()->metaTexts(row(u"task-row-s:2"_s), due),
            (QStringList{u"Today"_s, u"Group"_s, u"helping"_s}));
  EXPECT_EQ(row(u"task-row-s:3"_s).mark, TaskOpsMark::failed);
  EXPECT_EQ(row(u"task-row-l:preview-5"_s).mark, TaskOpsMark::pending);
  EXPECT_TRUE(due->rows()->metaTexts(row(u"task-row-l:preview-5"_s), due).isEmpty());

  // A click on the failed mark asks for the failed-change sheet, not for the task.
  screen_->selectSegment(TasksSegment::deadlines);
  foundation::testing::settleUi();
  QSignalSpy failed(due, &TaskListView::failedMarkerClicked);
  QSignalSpy opened(due, &TaskListView::taskOpened);
  const auto box = due->listView()->rowRect(u"task-row-s:3"_s);
  ASSERT_TRUE(box);
  QTest::mouseClick(due->listView()->viewport(), Qt::LeftButton, {},
                    QPoint(int(box->right()) - 20, int(box->center().y())));
  QTest::mouseClick(due->listView()->viewport(), Qt::LeftButton, {}, box->center().toPoint() - QPoint(60, 0));
  EXPECT_EQ(failed.size(), 1);
  EXPECT_EQ(opened.size(), 1);
}

TEST_F(TasksHubScreenTest, MyDayAndTheAssignedTabOfferToCreateATask) {
  open(TasksPreviewData::sample(now_));
  auto* create = screen_->view(TasksSegment::day)->findChild<PrimaryButton*>(u"tasks-my-day-create"_s);
  ASSERT_NE(create, nullptr) << "no button under the day's list";
  EXPECT_TRUE(create->isVisible());
  EXPECT_TRUE(create->isEnabled()) << "drawn without an action";
  EXPECT_EQ(create->label(), u"Task for today"_s);

  auto* mine = static_cast<MyTasksView*>(screen_->view(TasksSegment::my));
  mine->selectTab(MyTasksTab::delegated);
  auto* assigned = qobject_cast<TasksEmptyState*>(mine->emptyState());
  ASSERT_NE(assigned, nullptr);
  ASSERT_NE(assigned->actionButton(), nullptr) << "the empty Assigned tab offers nothing";
  EXPECT_EQ(assigned->actionButton()->label(), u"Assign a task"_s);
  EXPECT_TRUE(assigned->actionButton()->isEnabled());

  TasksPreviewData empty = TasksPreviewData::sample(now_);
  empty.planning.clear();
  open(empty, "ru");
  auto* day = qobject_cast<TasksEmptyState*>(screen_->view(TasksSegment::day)->emptyState());
  ASSERT_NE(day, nullptr);
  ASSERT_NE(day->actionButton(), nullptr) << "the day's empty state offers nothing";
  EXPECT_EQ(day->actionButton()->label(), u"Задача на сегодня"_s);
  EXPECT_TRUE(day->actionButton()->isEnabled());
  auto* hidden = screen_->view(TasksSegment::day)->findChild<PrimaryButton*>(u"tasks-my-day-create"_s);
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->isVisible()) << "two create buttons on the empty day";
}

// A reader hears a task's row by its title and then the status its icon shows, in the app's language.
TEST_F(TasksHubScreenTest, ARowIsReadWithTheStatusItsIconShows) {
  struct Case {
    const char* language;
    QString row;
    QString starts;
  };
  const Case cases[] = {
      {"en", u"task-row-s:1"_s, u"\u2068Set up the chairs in the hall\u2069, In progress, "_s},
      {"en", u"task-row-s:2"_s, u"\u2068Buy coffee and tea for Sunday\u2069, New, "_s},
      {"en", u"task-row-s:3"_s, u"\u2068Prepare the song slides\u2069, In review, "_s},
      {"ru", u"task-row-s:1"_s, u"\u2068Set up the chairs in the hall\u2069, В работе, "_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.row + u" "_s + QString::fromLatin1(c.language)).toStdString());
    hub_.reset();
    container_.reset();
    open(TasksPreviewData::sample(now_), c.language);
    screen_->selectSegment(TasksSegment::deadlines);
    foundation::testing::settleUi();
    VirtualListView* view = screen_->view(TasksSegment::deadlines)->list()->listView();
    ASSERT_TRUE(view->ensureVisible(c.row));
    view->layoutNow();
    QAccessibleInterface* row = virtualListRowInterface(view, c.row);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->text(QAccessible::Name).startsWith(c.starts))
        << row->text(QAccessible::Name).toStdString();
  }
}

// A reader hears which list the keyboard is in: the screen and its segment, in the app's language.
TEST_F(TasksHubScreenTest, EachListIsNamedByTheScreenAndItsSegment) {
  struct Case {
    const char* language;
    TasksSegment segment;
    QString name;
  };
  const Case cases[] = {
      {"en", TasksSegment::day, u"Tasks, Day"_s},          {"en", TasksSegment::my, u"Tasks, Mine"_s},
      {"en", TasksSegment::all, u"Tasks, All"_s},          {"en", TasksSegment::deadlines, u"Tasks, Due"_s},
      {"ru", TasksSegment::deadlines, u"Задачи, Сроки"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    hub_.reset();
    container_.reset();
    open(TasksPreviewData::sample(now_), c.language);
    QAccessibleInterface* list =
        QAccessible::queryAccessibleInterface(screen_->view(c.segment)->list()->listView());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), c.name);
  }
}

// The attention dot on Mine is heard with the tab, in the window's language.
TEST_F(TasksHubScreenTest, TheAttentionDotIsHeardOnTheMineTab) {
  for (const auto& [language, heard] : {std::pair{"en", u"Mine, Needs your attention"_s},
                                        std::pair{"ru", u"Мои, Требует вашего внимания"_s}}) {
    SCOPED_TRACE(language);
    hub_.reset();
    container_.reset();
    open(TasksPreviewData::sample(now_), language);
    QWidget* dot = screen_->findChild<QWidget*>(u"tasks-my-attention-dot"_s);
    ASSERT_NE(dot, nullptr);
    ASSERT_TRUE(dot->isVisible()) << "the sample has tasks that need attention";
    QWidget* tab = screen_->findChild<QWidget*>(u"tasks-segment-my"_s);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(tab)->text(QAccessible::Name), heard);
  }
}

// The painted marks of a row are found by their keys (hit tests) and read out by screen readers.
TEST_F(TasksHubScreenTest, RowMarksHaveKeysAndAccessibleNames) {
  open(TasksPreviewData::sample(now_));
  screen_->selectSegment(TasksSegment::deadlines);
  foundation::testing::settleUi();
  TaskListView* due = screen_->view(TasksSegment::deadlines)->list();
  VirtualListView* view = due->listView();
  const double width = view->viewport()->width();
  struct Case {
    QString row;
    QString key;
    QString name;
  };
  const Case cases[] = {
      {u"task-row-s:1"_s, u"task-overdue-marker"_s, u"Overdue"_s},
      {u"task-row-s:3"_s, u"task-op-failed-marker"_s, u"Change not applied"_s},
      {u"task-row-l:preview-5"_s, u"task-op-pending-marker"_s, u"Waiting to send"_s},
  };
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view->viewport());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.toStdString());
    ASSERT_TRUE(view->ensureVisible(c.row));
    view->layoutNow();
    const int index = *due->rows()->indexOfKey(c.row);
    std::optional<TaskListRows::Marker> mark;
    for (const auto& m : due->rows()->markersOf(index, width, view))
      if (m.key == c.key) mark = m;
    ASSERT_TRUE(mark) << "the row paints no such mark";
    EXPECT_EQ(mark->name, c.name);
    EXPECT_EQ(due->rows()->hitTest(index, mark->box.center(), width, view), c.key);

    QAccessibleInterface* row = nullptr;
    for (int i = 0; i < list->childCount(); ++i) {
      QAccessibleInterface* candidate = list->child(i);
      const QString title = receivedRun(due->rows()->itemOfKey(c.row)->row->task.title);
      if (candidate && candidate->text(QAccessible::Name).startsWith(title)) row = candidate;
    }
    ASSERT_NE(row, nullptr) << "the row is not in the accessibility tree";
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_TRUE(row->text(QAccessible::Name).contains(c.name));
    EXPECT_EQ(list->indexOfChild(row) >= 0, true);
    QAccessibleInterface* named = nullptr;
    for (int i = 0; i < row->childCount(); ++i)
      if (row->child(i)->text(QAccessible::Name) == c.name) named = row->child(i);
    ASSERT_NE(named, nullptr) << "the mark has no accessible name";
    EXPECT_EQ(named->parent(), row);
    EXPECT_TRUE(row->rect().contains(named->rect().center()));
    if (c.key == u"task-op-failed-marker"_s) {
      EXPECT_EQ(named->role(), QAccessible::Button);
      QSignalSpy failed(due, &TaskListView::failedMarkerClicked);
      ASSERT_NE(named->actionInterface(), nullptr);
      named->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      EXPECT_EQ(failed.size(), 1) << "pressing the mark does not open the failed-change sheet";
    } else {
      EXPECT_EQ(named->actionInterface(), nullptr);
    }
  }
}

}  // namespace
}  // namespace halvoren
