// The fixture the project screen tests share: a container over ProjectPreviewData with a recorder of the
// writes, a fake clock, the app's router (so opened locations can be read back) and a shown window; helpers
// to find widgets by key, click them and send the mouse events of a drag.
//
// Tests only. UI thread.
#pragma once

#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/features/tasks/presentation/projects/project_preview_data.h"
#include "app/features/tasks/presentation/projects/project_screens_test_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <QtCore/QLocale>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace halvoren::testing {

class ProjectScreensTest : public ::testing::Test {
 protected:
  ProjectScreensTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~ProjectScreensTest() override {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  // Builds the container from `data` and the screen `build` makes in a window of `size`.
  void open(const ProjectPreviewData& data,
            const std::function<QWidget*(foundation::ProviderContainer&)>& build, QSize size = {420, 800},
            const QString& language = QStringLiteral("en")) {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    auto overrides = data.overrides(writes_, pickers_);
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)));
    std::vector<foundation::Route> routes;
    for (const QString& pattern :
         {QStringLiteral("/tasks"), QStringLiteral("/tasks/duty"), QStringLiteral("/tasks/:taskId"),
          QStringLiteral("/tasks/projects/create"), QStringLiteral("/tasks/projects/:projectId"),
          QStringLiteral("/tasks/projects/:projectId/stages")}) {
      routes.push_back(
          foundation::Route::screen(pattern, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router_ = std::make_shared<foundation::Router>(
        foundation::Router::Options{routes, {}, QStringLiteral("/tasks")});
    overrides.push_back(appRouterProvider.overrideWithValue(router_));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    window_ = std::make_unique<QWidget>();
    window_->setLocale(QLocale(language));
    window_->resize(size);
    screen_ = build(*container_);
    screen_->setParent(window_.get());
    screen_->setGeometry(QRect(QPoint(), size));
    window_->show();
    foundation::testing::settleUi();
  }

  template <typename W = QWidget>
  W* find(const QString& key) const {
    return foundation::testing::findShownKey<W>(*window_, key);
  }
  void click(const QString& key) {
    foundation::testing::clickCentre(find(key), key);
    foundation::testing::settleUi();
  }
  // Sends one mouse event to `target` at the global position `global`.
  static void mouse(QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
    const QPointF local = target->mapFromGlobal(global);
    QMouseEvent event(type, local, QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
  static QPoint centreOf(const QWidget* w) { return w->mapToGlobal(QPoint(w->width() / 2, w->height() / 2)); }
  // Presses `source`, moves in a few steps to `to` (global) and releases there; `whileOver` runs before the
  // release.
  void drag(QWidget* source, QPoint to, const std::function<void()>& whileOver = {}) {
    const QPoint from = centreOf(source);
    mouse(source, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step) {
      mouse(source, QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
    }
    if (whileOver) whileOver();
    mouse(source, QEvent::MouseButtonRelease, to, Qt::NoButton);
    foundation::testing::settleUi();
  }
  QStringList toasts() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList shown;
    for (auto* toast : window_->findChildren<AppToast*>()) shown << toast->message();
    return shown;
  }

  ProjectPreviewData data_ = ProjectPreviewData::sample(foundation::DateTime::local(2026, 12, 16, 15, 0));
  std::shared_ptr<RecordingProjectWrites> writes_ = std::make_shared<RecordingProjectWrites>();
  std::shared_ptr<TaskPeoplePickers> pickers_;
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::Router> router_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
  QWidget* screen_ = nullptr;
};

}  // namespace halvoren::testing
