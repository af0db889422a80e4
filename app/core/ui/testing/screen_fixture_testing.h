// ScreenFixture: the base of a feature's screen tests. It owns the fake clock, a scripted REST server on it,
// the provider container the test builds and a shown window in the light theme; it finds widgets by key,
// taps them, reads the shown toast, closes modals and records where the app router went.
//
//   class GroupPageTest : public ScreenFixture {};
//   TEST_F(GroupPageTest, …) {
//     std::vector<foundation::Override> o = {routerOverride({"/home", "/groups/:groupId"})};
//     start(std::move(o));
//     place(new GroupDetailScreen(*container_, group));
//     click(u"group-edit"_s);
//     EXPECT_EQ(topLocation(), u"/groups/7/edit"_s);
//   }
//
// A fixture whose screens wait for the scripted server in real time is a RealtimeScreenFixture
// (realtime_screen_fixture_testing.h). The window and then the container are dropped before the clock and the server, so nothing a screen left
// running outlives what it uses. Tests only; UI thread.
#pragma once

#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/testing/scripted_server_testing.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <QtCore/QLocale>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <vector>

namespace halvoren::testing {

class ScreenFixture : public ::testing::Test {
 protected:
  ScreenFixture() { setApplicationTheme(HalvorenTheme::light()); }
  ~ScreenFixture() override {
    foundation::testing::settleUi();
    stop();
    clearApplicationTheme();
  }

  // Drops the shown screens, then the container they watched.
  void stop() {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
  }

  // A container with `overrides` and an empty shown window of `size`; may run again in one test.
  void start(std::vector<foundation::Override> overrides, QSize size = QSize(420, 900),
             std::optional<QLocale> locale = std::nullopt) {
    stop();
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    window_ = std::make_unique<QWidget>();
    if (locale) window_->setLocale(*locale);
    window_->resize(size);
    window_->show();
  }

  // An app router over blank screens at `patterns`, starting at the first; it records every push.
  foundation::Override routerOverride(std::initializer_list<const char*> patterns) {
    std::vector<foundation::Route> routes;
    for (const char* pattern : patterns) {
      routes.push_back(foundation::Route::screen(QString::fromLatin1(pattern),
                                                 [](const foundation::RouteState&) { return new QWidget; }));
    }
    const QString initial = routes.empty() ? QStringLiteral("/") : routes.front().pattern;
    router_ = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, initial});
    return appRouterProvider.overrideWithValue(router_);
  }
  std::shared_ptr<foundation::Clock> sharedClock() {
    return std::shared_ptr<foundation::Clock>(&clock_, [](foundation::Clock*) {});
  }

  template <typename Screen>
  Screen* place(Screen* screen) {
    screen->setParent(window_.get());
    screen->resize(window_->size());
    screen->show();
    settle();
    return screen;
  }
  // What the last step set in motion, with the fake clock's timers that are due now.
  void settle() {
    clock_.advance(std::chrono::milliseconds(0));
    foundation::testing::settleUi();
  }
  // The shown widget with the key, else a hidden one.
  template <typename W = QWidget>
  W* find(const QString& key) const {
    if (W* w = foundation::testing::findShownKey<W>(*window_, key)) return w;
    return foundation::testing::findKey<W>(*window_, key);
  }
  bool shown(const QString& key) const { return foundation::testing::findShownKey(*window_, key) != nullptr; }
  void click(const QString& key) {
    foundation::testing::clickCentre(find(key), key);
    settle();
  }
  // The control with the key takes the keyboard, as Tab gives it, in the window made active; the control
  // that has it then (a field's editor for its field).
  QWidget* focusOn(const QString& key) {
    QApplication::setActiveWindow(window_.get());
    QWidget* control = find(key);
    EXPECT_NE(control, nullptr) << key.toStdString();
    if (!control) return nullptr;
    control->setFocus(Qt::TabFocusReason);
    settle();
    return QApplication::focusWidget();
  }
  // Space pressed on the control with the keyboard as a hand presses it: held 150 ms, then let go.
  void holdSpace() {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "the keyboard is on nothing";
    QTest::keyPress(target, Qt::Key_Space);
    clock_.advance(std::chrono::milliseconds(150));
    foundation::testing::settleUi();
    if (QWidget* still = QApplication::focusWidget()) QTest::keyRelease(still, Qt::Key_Space);
    settle();
  }
  QString shownToast() {
    settle();
    for (auto* toast : window_->findChildren<AppToast*>()) {
      if (toast->isVisibleTo(window_.get())) return toast->message();
    }
    return {};
  }
  // Closes the open dialog or sheet without a button, as the barrier or Escape do.
  void dismissModal() {
    for (auto* route : window_->findChildren<ModalRoute*>()) route->close();
    settle();
  }
  bool modalOpen() const {
    for (auto* route : window_->findChildren<ModalRoute*>()) {
      if (route->isVisible()) return true;
    }
    return false;
  }
  QString topLocation() const { return router_->location(); }

  // The scripted server's envelopes, for short test lines.
  static foundation::FakeReply ok(foundation::Json data) { return ScriptedServer::ok(std::move(data)); }
  static foundation::FakeReply refusal(int status, const char* code, const char* message = nullptr) {
    return ScriptedServer::refusal(status, code, message);
  }
  // An answer the test takes: one never asked fails the test (ScriptedServer).
  void answer(const QString& key, foundation::FakeReply reply) { server_.answer(key, std::move(reply)); }
  // What the fixture's server holds for whichever of its tests asks.
  void serve(const QString& key, foundation::FakeReply reply) { server_.serve(key, std::move(reply)); }
  int hitsOf(const QString& key) const { return server_.hitsOf(key); }
  foundation::Json lastBody(const QString& key) const { return server_.lastBody(key); }

  foundation::FakeClock clock_;
  ScriptedServer server_{clock_};
  std::shared_ptr<foundation::Router> router_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
};

}  // namespace halvoren::testing
