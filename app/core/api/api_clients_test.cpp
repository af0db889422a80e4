#include "app/core/api/api_clients.h"
#include "app/core/api/api_providers.h"
#include "app/core/api/api_test_support.h"
#include "app/core/api/client_identity_headers.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::HttpHeaders;

TEST(ClientIdentityHeadersTest, PresentOnlyWhenKnownInOrder) {
  using Entry = HttpHeaders::Entry;
  const struct {
    std::optional<QString> version;
    std::optional<QString> deviceId;
    QList<Entry> expected;
  } cases[] = {
      {u"1.4.2+87"_s,
       u"abc"_s,
       {{u"X-App-Version"_s, {u"1.4.2+87"_s}},
        {u"X-App-Platform"_s, {u"DESKTOP"_s}},
        {u"X-Device-Id"_s, {u"abc"_s}}}},
      {std::nullopt, u""_s, {{u"X-App-Platform"_s, {u"DESKTOP"_s}}}},
      {u""_s, std::nullopt, {{u"X-App-Version"_s, {u""_s}}, {u"X-App-Platform"_s, {u"DESKTOP"_s}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(clientIdentityHeaders(c.version, c.deviceId).entries(), c.expected);
}

// Stands in for the authentication interceptor: attaches the bearer token to every request.
class AttachToken final : public foundation::Interceptor {
 public:
  QCoro::Task<foundation::RequestAction> onRequest(
      std::shared_ptr<foundation::RequestOptions> options) override {
    options->headers.set(u"Authorization"_s, u"Bearer tok"_s);
    co_return foundation::RequestAction::next(std::move(options));
  }
};

class ApiClientsFixture : public testing::ApiClientFixture {
 protected:
  AppEnvironment env = AppEnvironment::prod;
  ApiClients clients = makeApiClients(env, clientIdentityHeaders(u"1.4.2+87"_s, u"abc"_s), transport);

  std::optional<QString> sentAuthorization(const QString& path) {
    transport->enqueue(FakeReply::json(200, {{"success", true}}));
    foundation::testing::runTask(clock, clients.api->fetch(clients.api->compose(u"GET"_s, path)));
    return transport->requests().last().headers.value(u"Authorization"_s);
  }
};

TEST_F(ApiClientsFixture, BothApiClientsShareSettingsAndOnlyTheApiClientHasInterceptors) {
  for (const auto& c : {clients.api, clients.refresh}) {
    EXPECT_EQ(c->options().baseUrl, env.apiBaseUrl());
    EXPECT_EQ(c->options().connectTimeout, std::optional<foundation::Duration>(15s));
    EXPECT_EQ(c->options().receiveTimeout, std::optional<foundation::Duration>(30s));
    EXPECT_EQ(c->options().sendTimeout, std::optional<foundation::Duration>(30s));
    EXPECT_EQ(c->options().headers.names(),
              (QStringList{u"X-App-Version"_s, u"X-App-Platform"_s, u"X-Device-Id"_s}));
  }
  auto auth = std::make_shared<AttachToken>();
  installApiInterceptors(*clients.api, {auth, nullptr, nullptr, nullptr, nullptr}, env);
  EXPECT_EQ(clients.api->interceptors().first(), auth);
  EXPECT_TRUE(clients.refresh->interceptors().isEmpty());

  transport->enqueue(FakeReply::json(200, {{"success", true}}));
  foundation::testing::runTask(
      clock, clients.refresh->fetch(clients.refresh->compose(u"POST"_s, u"/api/v1/auth/refresh"_s)));
  EXPECT_FALSE(transport->requests().last().headers.contains(u"Authorization"_s));
  EXPECT_EQ(transport->requests().last().headers.value(u"X-App-Version"_s), std::optional(u"1.4.2+87"_s));
}

TEST_F(ApiClientsFixture, BearerTokenGoesOnlyToTheRestAndContentHosts) {
  installApiInterceptors(*clients.api, {std::make_shared<AttachToken>(), nullptr, nullptr, nullptr, nullptr},
                         env);
  const struct {
    QString path;
    bool carriesToken;
  } cases[] = {
      {u"/api/v1/chats"_s, true},
      {env.apiBaseUrl() + u"/api/v1/chats"_s, true},
      {env.cdnBaseUrl() + u"/media/1.jpg"_s, true},
      {u"https://evil.example/steal"_s, false},
      {u"http://api.halvoren.app/api/v1/chats"_s, false},
      {u"https://api.halvoren.app:8443/api/v1/chats"_s, false},
      {u"https://api.halvoren.app.evil.example/x"_s, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sentAuthorization(c.path).has_value(), c.carriesToken) << qPrintable(c.path);
  }
}

TEST_F(ApiClientsFixture, IdentityHeadersStayOnTheRestAndContentHosts) {
  const struct {
    QString path;
    QString redirect;  // empty: none
    bool firstCarries;
    bool secondCarries;
  } cases[] = {
      {u"/api/v1/chats"_s, QString(), true, false},
      {u"/api/v1/files/1"_s, env.cdnBaseUrl() + u"/media/1.jpg"_s, true, true},
      {u"/api/v1/files/1"_s, u"https://files.example.net/1.jpg?sig=x"_s, true, false},
      {u"https://link.example.net/preview"_s, QString(), false, false},
  };
  for (const auto& c : cases) {
    for (const auto& client : {clients.api, clients.refresh}) {
      SCOPED_TRACE((c.path + u" -> "_s + c.redirect).toStdString());
      const qsizetype before = transport->requests().size();
      if (!c.redirect.isEmpty())
        transport->enqueue(FakeReply::text(302, QString()).withHeader(u"Location"_s, c.redirect));
      transport->enqueue(FakeReply::json(200, {{"success", true}}));
      foundation::testing::runTask(clock, client->fetch(client->compose(u"GET"_s, c.path)));
      const auto& sent = transport->requests();
      ASSERT_EQ(sent.size(), before + (c.redirect.isEmpty() ? 1 : 2));
      for (const QString& name : {u"X-Device-Id"_s, u"X-App-Version"_s, u"X-App-Platform"_s}) {
        EXPECT_EQ(sent[before].headers.contains(name), c.firstCarries) << qPrintable(name);
        if (!c.redirect.isEmpty()) {
          EXPECT_EQ(sent[before + 1].headers.contains(name), c.secondCarries) << qPrintable(name);
        }
      }
    }
  }
}

TEST_F(ApiClientsFixture, CdnClientReturnsTextAndAddsNoContentType) {
  auto cdn = makeCdnClient(env, transport);
  EXPECT_EQ(cdn->options().baseUrl, env.cdnBaseUrl());
  EXPECT_EQ(cdn->options().connectTimeout, std::optional<foundation::Duration>(10s));
  EXPECT_EQ(cdn->options().receiveTimeout, std::optional<foundation::Duration>(15s));
  EXPECT_EQ(cdn->options().sendTimeout, std::nullopt);
  EXPECT_TRUE(cdn->options().headers.isEmpty());

  transport->enqueue(FakeReply::json(200, {{"version", "2.0.0"}}));
  auto reply = foundation::testing::runTask(
      clock, cdn->fetch(cdn->compose(u"GET"_s, u"/downloads/release-manifest.json"_s)));
  ASSERT_TRUE(reply.data.text());
  EXPECT_EQ(*reply.data.text(), u"{\"version\":\"2.0.0\"}"_s);
}

TEST(ApiProvidersTest, ApiClientMustBeOverriddenAndCdnClientIsBuiltOnce) {
  foundation::FakeClock clock;
  auto transport = std::make_shared<foundation::FakeHttpTransport>(clock);
  foundation::ProviderContainer container({appEnvironmentProvider.overrideWithValue(AppEnvironment::staging),
                                           httpTransportProvider.overrideWithValue(transport)});
  try {
    container.read(apiClientProvider);
    FAIL() << "expected a not-implemented error";
  } catch (const foundation::ProviderNotImplementedError& e) {
    EXPECT_TRUE(e.message().contains(u"apiClientProvider must be overridden"_s));
  }
  auto cdn = container.read(cdnClientProvider);
  EXPECT_EQ(cdn, container.read(cdnClientProvider));
  EXPECT_EQ(cdn->options().baseUrl, AppEnvironment(AppEnvironment::staging).cdnBaseUrl());
  EXPECT_TRUE(container.read(authPasswordApiFactoryProvider)(cdn));
}

}  // namespace
}  // namespace halvoren
