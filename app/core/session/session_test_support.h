// Test fixture of the session module: a real local database in a temporary directory, a secure token store
// on fake secure storage, the API client on a scripted transport, and a container wired to all of them.
// Tests only (include from *_test.cpp). The database works on its own thread, so these tests run their
// coroutines on the real event loop; the fake clock only gives "now" (replies are scripted without delays).
#pragma once

#include "app/core/api/api_test_support.h"
#include "app/core/appearance/appearance_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/platform/secure/secure_token_store.h"
#include "app/core/session/workspace_bootstrap_providers.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/contacts/search_query_tokens_provider.h"
#include "app/core/storage/db/daos/reset/local_data_reset_providers.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/fake_secure_storage.h"

#include <QtCore/QTemporaryDir>

namespace halvoren::testing {

using namespace Qt::StringLiterals;

inline QString jwtWithPayload(const foundation::Json& payload) {
  const QByteArray json = QByteArray::fromStdString(payload.dump());
  return u"eyJhbGciOiJIUzI1NiJ9."_s +
         QString::fromLatin1(json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
         u".sig"_s;
}

inline foundation::FakeReply envelopeReply(foundation::Json data) {
  return foundation::FakeReply::json(
      200,
      {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "rq"}}}});
}

// {id, membershipStatus or none}
inline foundation::FakeReply workspacesReply(const std::vector<std::pair<qint64, const char*>>& memberships) {
  foundation::Json list = foundation::Json::array();
  for (const auto& [id, status] : memberships) {
    foundation::Json item = {{"id", id},         {"name", "W"},      {"slug", "w"},
                             {"type", "CHURCH"}, {"role", "member"}, {"memberCount", 3}};
    if (status) item["membershipStatus"] = status;
    list.push_back(item);
  }
  return envelopeReply(list);
}

inline foundation::FakeReply tokensReply(const QString& access, qint64 accessIn = 900,
                                         qint64 refreshIn = 2592000) {
  return envelopeReply({{"accessToken", access.toStdString()},
                        {"refreshToken", "refreshed"},
                        {"accessExpiresIn", accessIn},
                        {"refreshExpiresIn", refreshIn}});
}

class SessionFixture : public ApiClientFixture {
 protected:
  void SetUp() override { container = makeContainer({}); }

  std::unique_ptr<foundation::ProviderContainer> makeContainer(std::vector<foundation::Override> extra) {
    std::vector<foundation::Override> overrides = std::move(extra);
    overrides.push_back(appDatabaseProvider.overrideWithValue(db));
    overrides.push_back(tokenStoreProvider.overrideWith(
        [s = store](foundation::Ref&) -> std::shared_ptr<TokenStore> { return s; }));
    overrides.push_back(apiClientProvider.overrideWithValue(client));
    overrides.push_back(foundation::clockProvider.overrideWithValue(
        std::shared_ptr<foundation::Clock>(&clock, [](foundation::Clock*) {})));
    overrides.push_back(localDataResetStoresProvider.overrideWithValue(LocalDataResetStores{}));
    overrides.push_back(
        songBodySummarizerProvider.overrideWithValue([](const QString&) { return SongBodySummary{}; }));
    overrides.push_back(searchQueryTokensProvider.overrideWithValue(
        std::function<QStringList(const QString&)>([](const QString& q) { return QStringList{q}; })));
    overrides.push_back(appearanceKvWriterProvider.overrideWith(
        [](foundation::Ref& ref) -> std::shared_ptr<KvStringWriter> { return ref.watch(kvDaoProvider); }));
    overrides.push_back(mediaCacheBaseDirectoryProvider.overrideWithValue(dir.path() + u"/caches"_s));
    return std::make_unique<foundation::ProviderContainer>(std::move(overrides));
  }

  template <typename F>
  auto run(F f) {
    return foundation::testing::runAsync(std::move(f));
  }

  // Waits until what the code under test started on the database is done (db_test_support.h).
  void settleDatabase() { testing::settleDatabase(*db); }
  std::optional<QString> remembered() {
    auto active = container->read(activeWorkspaceStoreProvider);
    return run([&]() -> QCoro::Task<std::optional<QString>> { co_return co_await active->read(); });
  }
  void remember(const QString& id) {
    auto active = container->read(activeWorkspaceStoreProvider);
    run([&]() -> QCoro::Task<> { co_await active->save(id); });
  }
  std::optional<AuthTokens> storedTokens() {
    return run([&]() -> QCoro::Task<std::optional<AuthTokens>> { co_return co_await store->read(); });
  }
  // Signs in with an access token carrying `payload`.
  AuthTokens signIn(const foundation::Json& payload) {
    const AuthTokens tokens{jwtWithPayload(payload), u"r0"_s,
                            foundation::DateTime::fromMillisecondsSinceEpoch(1, true),
                            foundation::DateTime::fromMillisecondsSinceEpoch(2, true)};
    run([&]() -> QCoro::Task<> { co_await store->save(tokens); });
    return tokens;
  }
  QStringList requestPaths() const {
    QStringList paths;
    for (const auto& request : transport->requests()) {
      paths.append(QString::fromLatin1(request.method) + u" "_s + request.url.path());
    }
    return paths;
  }
  foundation::Json requestBody(int index) const {
    return foundation::parseJson(*transport->requests().at(index).body);
  }
  AuthState session() { return container->read(authStateControllerProvider); }
  std::shared_ptr<AuthStateController> sessionController() {
    return container->read(authStateControllerProvider.notifier());
  }

  QTemporaryDir dir;
  std::shared_ptr<AppDatabase> db =
      AppDatabase::atFile({.supportDirectory = [d = dir.path()] { return d + u"/support"_s; }});
  std::shared_ptr<foundation::FakeSecureStorage> secure = std::make_shared<foundation::FakeSecureStorage>();
  std::shared_ptr<SecureTokenStore> store = std::make_shared<SecureTokenStore>(secure, nullptr, nullptr);
  std::unique_ptr<foundation::ProviderContainer> container;
};

}  // namespace halvoren::testing
