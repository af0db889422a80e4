// A container for the task services' tests: the background fixture's fake clock, realtime and lifecycle, a
// database in a temporary directory, and the REST client on a fake transport whose answers the test scripts
// per "METHOD path" (the pull sync answers with an empty last page unless scripted). Signed in to workspace 7
// as user 42.
//
// Tests only. UI thread.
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

class TasksApplicationTest : public BackgroundFixture {
 protected:
  static inline const QString syncPath = QStringLiteral("GET /api/v1/tasks/sync");

  std::vector<foundation::Override> overrides() override {
    auto list = BackgroundFixture::overrides();
    db = AppDatabase::atFile({.supportDirectory = [d = dir.path()] { return d; }});
    foundation::BaseOptions base;
    base.baseUrl = QStringLiteral("https://api.example.com");
    transport = std::make_shared<foundation::FakeHttpTransport>(*clock);
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      if (!script.value(key).isEmpty()) return script[key].takeFirst();
      if (key == syncPath) return emptySyncPage();
      return unscripted;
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

  // The next answer to "METHOD path".
  void answer(const QString& request, foundation::FakeReply reply) {
    script[request].append(std::move(reply));
  }
  static foundation::FakeReply ok(foundation::Json data) {
    return foundation::FakeReply::json(
        200,
        {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
  }
  static foundation::FakeReply emptySyncPage() {
    const foundation::Json none = foundation::Json::array();
    return foundation::FakeReply::json(
        200, {{"success", true},
              {"data",
               {{"projects", none},
                {"projectMembers", none},
                {"stages", none},
                {"tags", none},
                {"tasks", none},
                {"reminders", none}}},
              {"pagination", {{"hasMore", false}, {"fullResync", false}, {"syncToken", "t"}}},
              {"error", nullptr},
              {"meta", {{"requestId", "r"}}}});
  }
  int requestsTo(const QString& request) const {
    int n = 0;
    for (const auto& r : transport->requests()) {
      n += QString::fromLatin1(r.method) + u' ' + r.url.path() == request ? 1 : 0;
    }
    return n;
  }
  foundation::Json bodyOf(int n) const {
    return foundation::parseJson(transport->requests().at(n).body.value_or(QByteArray()));
  }
  // Lets every pass already started reach the server: a pass reads its token from the database before it
  // asks, and the worker answers in order, so round trips of our own come back after it.
  void letPassesReachTheServer() {
    for (int i = 0; i < 3; ++i) {
      foundation::testing::runAsync([d = db]() { return d->run([](foundation::SqlConnection&) {}); });
    }
    settle();
  }

  QTemporaryDir dir;
  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<foundation::FakeHttpTransport> transport;
  std::shared_ptr<foundation::HttpClient> client;
  QHash<QString, QList<foundation::FakeReply>> script;
  // What a request nobody scripted gets: the server is down.
  foundation::FakeReply unscripted = foundation::FakeReply::json(503, {{"success", false}});
};

}  // namespace halvoren::testing
