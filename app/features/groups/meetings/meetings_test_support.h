// The fixture of the survey screen's and the attendance section's tests: the real groups repositories and
// attendance actions against a scripted server on the fake clock, a signed-in session, and an app router that
// records where the screens went. Tests only. UI thread.
#pragma once

#include "app/core/auth/auth_state.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/features/groups/application/attendance_providers.h"
#include "app/features/groups/data/attendance_summary_repository.h"
#include "app/features/groups/data/groups_repository.h"
#include "app/features/groups/domain/small_group.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include "halvoren_api/api/group_core_api.h"

#include <QtCore/QHash>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace halvoren::testing {

inline SmallGroupPtr meetingsTestGroup(GroupViewerRole role = GroupViewerRole::leader, bool tracking = true,
                                       std::optional<bool> member = true) {
  SmallGroup g;
  g.id = 7;
  g.name = QStringLiteral("Alpha group");
  g.viewerRole = role;
  g.viewerIsMember = member;
  g.attendanceEnabled = tracking;
  g.dayOfWeek = 2;
  g.meetingTime = QStringLiteral("19:00");
  return std::make_shared<const SmallGroup>(g);
}

inline foundation::Json meetingJson(qint64 id, const char* status = "PENDING",
                                    std::optional<bool> didMeet = std::nullopt, int guests = 0,
                                    const char* note = nullptr) {
  foundation::Json m = {{"id", id},
                        {"groupId", 7},
                        {"scheduledDate", "2025-06-10T00:00:00"},
                        {"guestCount", guests},
                        {"status", status},
                        {"attendance", foundation::Json::array()}};
  if (didMeet) m["didMeet"] = *didMeet;
  if (note) m["studyNote"] = note;
  return m;
}

inline foundation::Json rosterJson(qint64 userId, const char* first, const char* status = nullptr,
                                   bool leader = false) {
  foundation::Json r = {{"userId", userId}, {"isLeader", leader}, {"firstName", first}, {"lastName", "Test"}};
  if (status) r["status"] = status;
  return r;
}

class MeetingsFixture : public ::testing::Test {
 protected:
  MeetingsFixture() { setApplicationTheme(HalvorenTheme::light()); }
  ~MeetingsFixture() override {
    foundation::testing::settleUi();
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  // May run again in one test: the previous screen goes first, then the container it watched.
  void start() {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    hits_.clear();
    bodies_.clear();
    serverDelay_ = std::chrono::milliseconds(0);
    std::vector<foundation::Override> o;
    auto* self = this;
    foundation::BaseOptions base;
    base.baseUrl = QStringLiteral("https://api.test");
    transport_->setResponder([self](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      self->hits_.append(key);
      self->bodies_[key].append(r.body.value_or(QByteArray()));
      if (auto found = self->routes_.find(key); found != self->routes_.end()) {
        foundation::FakeReply reply = found.value();
        if (self->serverDelay_.count() > 0) return std::move(reply).withResponseDelay(self->serverDelay_);
        return reply;
      }
      return foundation::FakeReply::json(404, {{"success", false}, {"error", {{"code", "NOT_FOUND"}}}});
    });
    auto client = std::make_shared<foundation::HttpClient>(base, transport_);
    auto clock = std::shared_ptr<foundation::Clock>(&clock_, [](foundation::Clock*) {});
    o.push_back(groupsRepositoryProvider.overrideWithValue(std::make_shared<GroupsRepository>(
        std::make_shared<api::GroupCoreApi>(client), nullptr, clock, [](const QString&) { return true; })));
    o.push_back(attendanceSummaryRepositoryProvider.overrideWithValue(
        std::make_shared<AttendanceSummaryRepository>(client)));
    o.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(QStringLiteral("1"))));
    o.push_back(foundation::clockProvider.overrideWithValue(clock));
    std::vector<foundation::Route> routes;
    for (const char* pattern : {"/home", "/groups/:groupId", "/groups/:groupId/meetings/:meetingId",
                                "/groups/:groupId/attendance", "/groups/:groupId/attendance/me"}) {
      routes.push_back(foundation::Route::screen(QString::fromLatin1(pattern),
                                                 [](const foundation::RouteState&) { return new QWidget; }));
    }
    router_ = std::make_shared<foundation::Router>(
        foundation::Router::Options{routes, {}, QStringLiteral("/home")});
    o.push_back(appRouterProvider.overrideWithValue(router_));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(o));
    window_ = std::make_unique<QWidget>();
    window_->setLocale(QLocale(QStringLiteral("en")));
    window_->resize(420, 900);
    window_->show();
  }

  template <typename Screen>
  Screen* place(Screen* screen) {
    screen->setParent(window_.get());
    screen->resize(window_->size());
    screen->show();
    settle();
    return screen;
  }
  void settle() {
    clock_.advance(std::chrono::milliseconds(0));
    foundation::testing::settleUi();
  }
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
  void answer(const QString& key, foundation::FakeReply reply) { routes_[key] = std::move(reply); }
  static foundation::FakeReply ok(foundation::Json data) {
    return foundation::FakeReply::json(
        200,
        {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "rq"}}}});
  }
  static foundation::FakeReply refusal(int status, const char* code, const char* message = nullptr) {
    foundation::Json error = {{"code", code}};
    if (message) error["message"] = message;
    return foundation::FakeReply::json(status, {{"success", false}, {"error", error}});
  }
  int hitsOf(const QString& key) const { return static_cast<int>(hits_.count(key)); }
  foundation::Json lastBody(const QString& key) const {
    return foundation::Json::parse(bodies_.value(key).constLast().toStdString());
  }
  // Spins until `ready`, letting the scripted server answer.
  bool until(const std::function<bool()>& ready) {
    return foundation::testing::spinUntil(
        [&] {
          clock_.advance(std::chrono::milliseconds(0));
          return ready();
        },
        std::chrono::seconds(5));
  }
  QString topLocation() const { return router_->location(); }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  QHash<QString, foundation::FakeReply> routes_;
  QStringList hits_;
  QHash<QString, QList<QByteArray>> bodies_;
  std::chrono::milliseconds serverDelay_{0};
  std::shared_ptr<foundation::Router> router_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
};

}  // namespace halvoren::testing
