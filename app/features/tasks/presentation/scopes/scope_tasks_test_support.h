// The fixture of the scope and person task screens' tests: the sample task providers, a scope and a person
// task list the test feeds (silent until fed), the create right, a fake clock behind the task clock, and the
// app router with the task locations, so that a test sees where a tap went and with which extra.
//
// Tests only. UI thread.
#pragma once

#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/tasks/application/task_clock_providers.h"
#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/presentation/tasks_preview_data.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren::testing {

inline Task scopeTestTask(const QString& key, const QString& status,
                          std::optional<foundation::DateTime> due = std::nullopt) {
  Task task;
  task.localKey = key;
  if (key.startsWith(QStringLiteral("s:"))) task.serverId = key.mid(2).toLongLong();
  task.title = QStringLiteral("Task ") + key;
  task.status = status;
  task.priority = QStringLiteral("NORMAL");
  task.dueAt = due;
  return task;
}

class ScopeTasksTest : public ::testing::Test {
 protected:
  using TaskFeed = foundation::StreamController<QList<Task>>;

  ScopeTasksTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~ScopeTasksTest() override {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  // Builds the container; `canCreate` is the create right of the signed-in user.
  void start(bool canCreate) {
    // A test may open several screens one after the other: each gets fresh feeds.
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    scopeFeed_ = std::make_shared<TaskFeed>(TaskFeed::single());
    personFeed_ = std::make_shared<TaskFeed>(TaskFeed::single());
    clockFeed_ = std::make_shared<foundation::StreamController<foundation::DateTime>>(
        foundation::StreamController<foundation::DateTime>::single());
    TasksPreviewData data = TasksPreviewData::sample(now_);
    // The task clock is the test's own feed.
    std::vector<foundation::Override> overrides;
    for (foundation::Override& o : data.overrides()) {
      if (!o.matches(taskClockProvider)) overrides.push_back(std::move(o));
    }
    const auto scopeFeed = scopeFeed_;
    const auto personFeed = personFeed_;
    const auto clockFeed = clockFeed_;
    overrides.push_back(
        scopeTasksProvider(TaskScopeKey{scopeType_, 7}).overrideWith([scopeFeed](foundation::Ref&) {
          return scopeFeed->stream();
        }));
    overrides.push_back(personTasksProvider(77).overrideWith(
        [personFeed](foundation::Ref&) { return personFeed->stream(); }));
    overrides.push_back(canCreateScopeTaskProvider.overrideWithValue(canCreate));
    overrides.push_back(
        taskClockProvider.overrideWith([clockFeed](foundation::Ref&) { return clockFeed->stream(); }));
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)));
    std::vector<foundation::Route> routes;
    for (const QString& pattern :
         {QStringLiteral("/tasks"), QStringLiteral("/tasks/:taskId"),
          QStringLiteral("/tasks/scope/group/:scopeId"), QStringLiteral("/tasks/scope/ministry/:scopeId")}) {
      routes.push_back(
          foundation::Route::screen(pattern, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router_ = std::make_shared<foundation::Router>(
        foundation::Router::Options{routes, {}, QStringLiteral("/tasks")});
    overrides.push_back(appRouterProvider.overrideWithValue(router_));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 800);
    window_->show();
  }
  template <typename Screen>
  Screen* place(Screen* screen) {
    screen->resize(420, 800);
    screen->show();
    foundation::testing::settleUi();
    return screen;
  }

  template <typename W = QWidget>
  W* find(const QString& key) const {
    return foundation::testing::findKey<W>(*window_, key);
  }
  bool shown(const QString& key) const {
    QWidget* w = find(key);
    return w && w->isVisibleTo(window_.get());
  }
  void click(const QString& key) {
    foundation::testing::clickCentre(find(key), key);
    foundation::testing::settleUi();
  }
  void feedScope(QList<Task> tasks) {
    scopeFeed_->add(std::move(tasks));
    foundation::testing::settleUi();
  }
  void feedPerson(QList<Task> tasks) {
    personFeed_->add(std::move(tasks));
    foundation::testing::settleUi();
  }
  void tickClock(foundation::DateTime at) {
    clockFeed_->add(at);
    foundation::testing::settleUi();
  }
  // The extra of the router's top page as text, or "<none>".
  QString topExtraText() const {
    const auto* text = std::any_cast<QString>(&router_->pages().last().state.extra);
    return text ? *text : QStringLiteral("<none>");
  }

  QString scopeType_ = QStringLiteral("GROUP");
  foundation::DateTime now_ = foundation::DateTime::local(2026, 12, 16, 15, 0);
  std::shared_ptr<TaskFeed> scopeFeed_ = std::make_shared<TaskFeed>(TaskFeed::single());
  std::shared_ptr<TaskFeed> personFeed_ = std::make_shared<TaskFeed>(TaskFeed::single());
  std::shared_ptr<foundation::StreamController<foundation::DateTime>> clockFeed_ =
      std::make_shared<foundation::StreamController<foundation::DateTime>>(
          foundation::StreamController<foundation::DateTime>::single());
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>(now_);
  std::shared_ptr<foundation::Router> router_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
};

}  // namespace halvoren::testing
