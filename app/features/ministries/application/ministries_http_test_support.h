// A container for the ministries tests that talk to the server: the background fixture's fake clock, a
// database in a temporary directory and the REST client on a fake transport whose answers the test scripts
// per "METHOD path"; anything unscripted answers 500. Signed in to workspace 7 as user 42. Helpers build
// ministry and chat link replies.
//
// Tests only. UI thread.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/auth/current_user.h"
#include "app/core/offline/background_test_fixture.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/domain/ministry_chat_link.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/model/ministries_models.h"

#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren::testing {

class MinistriesHttpFixture : public BackgroundFixture {
 protected:
  std::vector<foundation::Override> overrides() override {
    auto list = BackgroundFixture::overrides();
    db = AppDatabase::atFile({.supportDirectory = [d = dir.path()] { return d; }});
    foundation::BaseOptions base;
    base.baseUrl = QStringLiteral("https://api.example.com");
    transport = std::make_shared<foundation::FakeHttpTransport>(*clock);
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      if (!script.value(key).isEmpty())
        return script[key].size() > 1 ? script[key].takeFirst() : script[key].first();
      return unscripted();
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

  // Queues `reply` for `request`; the last reply queued for a request answers every later one too.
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

  // A ministry reply with the required keys; `extra` adds or replaces keys.
  static foundation::Json ministryJson(qint64 id, const QString& name,
                                       foundation::Json extra = foundation::Json::object()) {
    foundation::Json m = {{"id", id},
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
    for (auto it = extra.begin(); it != extra.end(); ++it) m[it.key()] = it.value();
    return m;
  }
  static MinistryPtr ministry(qint64 id, const QString& name,
                              foundation::Json extra = foundation::Json::object()) {
    return std::make_shared<const Ministry>(
        Ministry::fromResponse(api::MinistryResponse::fromJson(ministryJson(id, name, std::move(extra)))));
  }
  // A chat link reply of ministry 12; `extra` adds or replaces keys.
  static foundation::Json chatLinkJson(qint64 id, const QString& title,
                                       foundation::Json extra = foundation::Json::object()) {
    foundation::Json l = {{"id", id},
                          {"ministryId", 12},
                          {"title", title.toStdString()},
                          {"isDefault", false},
                          {"createdAt", "2025-01-10T10:00:00.000Z"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) l[it.key()] = it.value();
    return l;
  }
  static MinistryChatLink chatLink(qint64 id, const QString& title,
                                   foundation::Json extra = foundation::Json::object()) {
    return MinistryChatLink::fromResponse(
        api::MinistryChatResponse::fromJson(chatLinkJson(id, title, std::move(extra))));
  }

  QList<foundation::TransportRequest> requestsTo(const QString& request) const {
    QList<foundation::TransportRequest> found;
    for (const auto& r : transport->requests()) {
      if (QString::fromLatin1(r.method) + u' ' + r.url.path() == request) found.append(r);
    }
    return found;
  }
  // "METHOD path" of every request sent from the `from`th on, in order.
  QStringList sentRequests(qsizetype from = 0) const {
    QStringList sent;
    const auto& all = transport->requests();
    for (qsizetype i = from; i < all.size(); ++i) {
      sent.append(QString::fromLatin1(all[i].method) + u' ' + all[i].url.path());
    }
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

  QTemporaryDir dir;
  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<foundation::FakeHttpTransport> transport;
  std::shared_ptr<foundation::HttpClient> client;
  QHash<QString, QList<foundation::FakeReply>> script;
};

}  // namespace halvoren::testing
