// The fixture of the ministry page, loader, people and contact screens' tests: the real providers over a
// scripted server (each "METHOD /path" answers as the test says, on the fake clock), the ministries list
// given by the test, the people opener, the chat opener and the app router recorded.
//
// Tests only. UI thread.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/auth/current_user.h"
#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/features/contacts/application/person_profile_opener.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/features/ministries/data/ministries_repository.h"
#include "app/features/ministries/presentation/chats/ministry_chat_opener.h"
#include "app/features/tasks/application/scope_tasks_section_builder.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include "halvoren_api/api/ministry_core_api.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace halvoren::testing {

// The ministries list as the test publishes it, without the session or the local table.
class ScriptedMinistriesList : public MinistriesListController {
 public:
  ScriptedMinistriesList(foundation::Ref& ref, QList<Ministry> list)
      : MinistriesListController(ref), list_(std::move(list)) {}
  QCoro::Task<QList<Ministry>> build() override { co_return list_; }

 private:
  QList<Ministry> list_;
};

inline foundation::Json ministryJson(qint64 id, const char* name, const char* role = "MEMBER",
                                     std::optional<qint64> parentId = std::nullopt, qint64 memberCount = 12) {
  foundation::Json j = {{"id", id},
                        {"workspaceId", 1},
                        {"name", name},
                        {"description", "We sing on Sundays."},
                        {"attendanceEnabled", true},
                        {"isCrossChurch", false},
                        {"createdAt", "2025-01-10T10:00:00.000Z"},
                        {"leaderUserIds", foundation::Json::array({3})},
                        {"responsibleUserIds", foundation::Json::array()},
                        {"viewerRole", role},
                        {"isPinned", false},
                        {"memberCount", memberCount}};
  if (parentId) j["parentId"] = *parentId;
  return j;
}

inline Ministry ministryOf(qint64 id, const char* name, const char* role = "MEMBER",
                           std::optional<qint64> parentId = std::nullopt, qint64 memberCount = 12) {
  return Ministry::fromResponse(
      api::MinistryResponse::fromJson(ministryJson(id, name, role, parentId, memberCount)));
}

inline foundation::Json memberJson(qint64 id, const char* first, bool leader = false,
                                   const char* status = "MEMBER", const char* origin = "WORKSPACE") {
  return {{"userId", id},
          {"isLeader", leader},
          {"origin", origin},
          {"firstName", first},
          {"membershipStatus", status}};
}

class MinistriesDetailFixture : public ::testing::Test {
 protected:
  MinistriesDetailFixture() { setApplicationTheme(HalvorenTheme::light()); }
  ~MinistriesDetailFixture() override {
    foundation::testing::settleUi();
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  void start() {
    std::vector<foundation::Override> o;
    auto* self = this;
    foundation::BaseOptions base;
    base.baseUrl = QStringLiteral("https://api.test");
    transport_->setResponder([self](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      self->serverHits_.append(key + (r.url.hasQuery() ? u'?' + r.url.query() : QString()));
      if (auto found = self->routes_.find(key); found != self->routes_.end()) {
        foundation::FakeReply reply = found.value();
        if (self->serverDelay_.count() > 0) return std::move(reply).withResponseDelay(self->serverDelay_);
        return reply;
      }
      return foundation::FakeReply::json(404, {{"success", false}, {"error", {{"code", "NOT_FOUND"}}}});
    });
    auto client = std::make_shared<foundation::HttpClient>(base, transport_);
    o.push_back(apiClientProvider.overrideWithValue(client));
    auto clock = std::shared_ptr<foundation::Clock>(&clock_, [](foundation::Clock*) {});
    o.push_back(foundation::clockProvider.overrideWithValue(clock));
    o.push_back(ministriesRepositoryProvider.overrideWithValue(std::make_shared<MinistriesRepository>(
        std::make_shared<api::MinistryCoreApi>(client), nullptr, nullptr, clock, SessionSource{})));
    const QList<Ministry> list = list_;
    o.push_back(ministriesListControllerProvider.overrideWith(
        [list](foundation::Ref& ref) { return std::make_shared<ScriptedMinistriesList>(ref, list); }));
    o.push_back(currentUserIdProvider.overrideWithValue(me_));
    o.push_back(myWorkspacePermissionsProvider.overrideWithValue(permissions_));
    o.push_back(scopeTasksSectionBuilderProvider.overrideWithValue(
        ScopeTasksSectionBuilder([self](foundation::ProviderContainer&, QString scopeType, qint64 scopeId,
                                        QString scopeName, QWidget* parent) -> QWidget* {
          self->tasksScopes_.append(scopeType + u':' + QString::number(scopeId) + u':' + scopeName);
          auto* w = new QWidget(parent);
          w->setObjectName(QStringLiteral("scope-tasks-stand-in"));
          return w;
        })));
    o.push_back(personOpenerProvider.overrideWithValue(
        PersonOpener([self](QWidget*, const PersonRef& person) { self->openedPeople_.append(person); })));
    o.push_back(ministryChatOpenerProvider.overrideWithValue(
        MinistryChatOpener([self](const QWidget*, MinistryChatOpenRequest request) -> QCoro::Task<> {
          self->openedChats_.append(request);
          co_return;
        })));
    std::vector<foundation::Route> routes;
    for (const char* pattern : {"/home", "/ministries/:ministryId", "/ministries/:ministryId/edit",
                                "/ministries/:ministryId/members", "/ministries/:ministryId/members/add",
                                "/ministries/:ministryId/leaders", "/ministries/:ministryId/responsibles",
                                "/ministries/directory/:ministryId/contact"}) {
      routes.push_back(foundation::Route::screen(QString::fromLatin1(pattern),
                                                 [](const foundation::RouteState&) { return new QWidget; }));
    }
    router_ = std::make_shared<foundation::Router>(
        foundation::Router::Options{routes, {}, QStringLiteral("/home")});
    o.push_back(appRouterProvider.overrideWithValue(router_));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(o));
    window_ = std::make_unique<QWidget>();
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clock_.advance(std::chrono::milliseconds(0));
    foundation::testing::settleUi();
  }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    if (W* w = foundation::testing::findShownKey<W>(*window_, key)) return w;
    return nullptr;
  }
  bool shown(const QString& key) const { return foundation::testing::findShownKey(*window_, key) != nullptr; }
  void click(const QString& key) {
    QWidget* w = find(key);
    ASSERT_TRUE(w) << key.toStdString() << " is not shown";
    foundation::testing::clickCentre(w, key);
    settle();
  }
  QString shownToast() {
    settle();
    for (auto* toast : window_->findChildren<AppToast*>()) {
      if (toast->isVisibleTo(window_.get())) return toast->message();
    }
    return {};
  }
  bool until(const std::function<bool()>& ready) {
    return foundation::testing::driveUntil(clock_, [&] {
      foundation::testing::settleUi();
      return ready();
    });
  }
  void answer(const QString& key, foundation::FakeReply reply) { routes_[key] = std::move(reply); }
  static foundation::FakeReply ok(foundation::Json data) {
    return foundation::FakeReply::json(
        200,
        {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "rq"}}}});
  }
  static foundation::FakeReply refusal(int status, const char* code, const char* message = nullptr) {
    foundation::Json error = foundation::Json::object();
    if (code) error["code"] = code;
    if (message) error["message"] = message;
    return foundation::FakeReply::json(status, {{"success", false}, {"error", error}});
  }
  QString topLocation() const { return router_->location(); }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  QHash<QString, foundation::FakeReply> routes_;
  QStringList serverHits_;
  std::chrono::milliseconds serverDelay_{0};
  QList<Ministry> list_;
  std::optional<qint64> me_ = 42;
  QSet<QString> permissions_;
  QList<PersonRef> openedPeople_;
  QList<MinistryChatOpenRequest> openedChats_;
  QStringList tasksScopes_;
  std::shared_ptr<foundation::Router> router_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
};

}  // namespace halvoren::testing
