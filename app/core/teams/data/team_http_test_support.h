// TeamHttpFixture: a container for the team features' tests that talk to the server (a group's form and
// leaders, a ministry's form and chats): the background fixture's fake clock, a database in a temporary
// directory and the REST client on a fake transport whose answers the test scripts per "METHOD path";
// anything unscripted answers 500. Signed in to workspace 7 as user 42. Helpers build the envelopes, a team
// reply with the keys groups and ministries both require, and read back what was sent.
//
//   class GroupFormFixture : public TeamHttpFixture { … };
//   answer(u"GET /api/v1/groups/5"_s, ok(teamJson(5, u"Choir"_s)));
//   EXPECT_EQ(bodyOf(u"PATCH /api/v1/groups/5"_s)["name"], "Choir");
//
// A queued reply answers once; with `keepLastReply` the last one queued for a request answers every later one
// too. Tests only. UI thread.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/auth/current_user.h"
#include "app/core/offline/background_test_fixture.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren::testing {

class TeamHttpFixture : public BackgroundFixture {
 protected:
  std::vector<foundation::Override> overrides() override {
    auto list = BackgroundFixture::overrides();
    db = AppDatabase::atFile({.supportDirectory = [d = dir.path()] { return d; }});
    foundation::BaseOptions base;
    base.baseUrl = QStringLiteral("https://api.example.com");
    transport = std::make_shared<foundation::FakeHttpTransport>(*clock);
    transport->setResponder([this](const foundation::TransportRequest& r) {
      QList<foundation::FakeReply>& queued = script[keyOf(r)];
      if (queued.isEmpty()) return unscripted();
      return keepLastReply && queued.size() == 1 ? queued.first() : queued.takeFirst();
    });
    client = std::make_shared<foundation::HttpClient>(base, transport);
    list.push_back(appDatabaseProvider.overrideWithValue(db));
    list.push_back(apiClientProvider.overrideWithValue(client));
    list.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(QStringLiteral("7"))));
    list.push_back(currentUserIdProvider.overrideWithValue(std::optional<qint64>(42)));
    return list;
  }
  void TearDown() override {
    BackgroundFixture::TearDown();
    foundation::testing::runAsync([d = db]() { return d->close(); });
  }

  // Queues `reply` for `request` ("METHOD path").
  void answer(const QString& request, foundation::FakeReply reply) {
    script[request].append(std::move(reply));
  }
  static foundation::FakeReply ok(foundation::Json data) {
    return foundation::FakeReply::json(
        200,
        {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
  }
  static foundation::FakeReply okPage(foundation::Json items) {
    return foundation::FakeReply::json(200, {{"success", true},
                                             {"data", std::move(items)},
                                             {"error", nullptr},
                                             {"meta", {{"requestId", "r"}}},
                                             {"pagination", {{"hasMore", false}}}});
  }
  static foundation::FakeReply refused(int status, const char* code, std::optional<const char*> message) {
    foundation::Json error = {{"code", code}};
    if (message) error["message"] = *message;
    return foundation::FakeReply::json(
        status, {{"success", false}, {"data", nullptr}, {"error", error}, {"meta", {{"requestId", "r"}}}});
  }
  static foundation::FakeReply unscripted() {
    return foundation::FakeReply::json(500, {{"success", false}, {"data", nullptr}, {"error", nullptr}});
  }

  // A team reply of workspace 7 led by user 42 with the keys every team requires; `extra` adds or replaces
  // keys, an added one after the others.
  static foundation::Json teamJson(qint64 id, const QString& name,
                                   foundation::Json extra = foundation::Json::object()) {
    foundation::Json t = {{"id", id},
                          {"workspaceId", 7},
                          {"name", name.toStdString()},
                          {"attendanceEnabled", true},
                          {"isCrossChurch", false},
                          {"createdAt", "2025-01-10T10:00:00.000Z"},
                          {"leaderUserIds", foundation::Json::array({42})},
                          {"responsibleUserIds", foundation::Json::array()},
                          {"viewerRole", "ADMIN"},
                          {"isPinned", false},
                          {"memberCount", 3}};
    for (auto it = extra.begin(); it != extra.end(); ++it) t[it.key()] = it.value();
    return t;
  }

  static QString keyOf(const foundation::TransportRequest& r) {
    return QString::fromLatin1(r.method) + u' ' + r.url.path();
  }
  QList<foundation::TransportRequest> requestsTo(const QString& request) const {
    QList<foundation::TransportRequest> found;
    for (const auto& r : transport->requests()) {
      if (keyOf(r) == request) found.append(r);
    }
    return found;
  }
  // "METHOD path" of every request sent from the `from`th on, in order.
  QStringList sentRequests(qsizetype from = 0) const {
    QStringList sent;
    const auto& all = transport->requests();
    for (qsizetype i = from; i < all.size(); ++i) sent.append(keyOf(all[i]));
    return sent;
  }
  // The JSON body of the only request to `request`.
  foundation::Json bodyOf(const QString& request) const {
    const auto found = requestsTo(request);
    if (found.size() != 1) {
      ADD_FAILURE() << found.size() << " requests to " << request.toStdString();
      return nullptr;
    }
    return foundation::Json::parse(found[0].body.value_or(QByteArray()).toStdString());
  }
  // The JSON body of the latest request to `request`.
  foundation::Json lastBodyOf(const QString& request) const {
    const auto found = requestsTo(request);
    if (found.isEmpty()) {
      ADD_FAILURE() << "no request to " << request.toStdString();
      return nullptr;
    }
    return foundation::Json::parse(found.last().body.value_or(QByteArray()).toStdString());
  }

  QTemporaryDir dir;
  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<foundation::FakeHttpTransport> transport;
  std::shared_ptr<foundation::HttpClient> client;
  QHash<QString, QList<foundation::FakeReply>> script;
  bool keepLastReply = false;
};

}  // namespace halvoren::testing
