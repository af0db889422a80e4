#include "app/core/auth/media_auth_headers.h"

#include <gtest/gtest.h>
#include "foundation/di/provider_container.h"
#include "foundation/testing/run_async.h"

namespace halvoren {
namespace {

using foundation::testing::runAsync;

class FixedTokenProvider : public MediaTokenProvider {
 public:
  QCoro::Task<std::optional<QString>> currentAccessToken() override {
    ++asked;
    co_return QStringLiteral("tok");
  }
  QCoro::Task<std::optional<QString>> refreshAccessToken(std::optional<QString>) override {
    co_return std::nullopt;
  }
  int asked = 0;
};

const MediaAuthHosts kHosts{QUrl(QStringLiteral("https://api.halvoren.test")),
                            QUrl(QStringLiteral("https://cdn.halvoren.test/"))};

TEST(MediaAuthHeadersTest, TheBearerGoesOnlyToTheRestAndContentHosts) {
  struct Case {
    const char* url;
    bool bearer;
  };
  const Case cases[] = {
      {"https://api.halvoren.test/api/v1/media/avatar/user:1:a/thumb-96", true},
      {"https://API.halvoren.test/x", true},
      {"https://cdn.halvoren.test/showcase/p/original", true},
      {"https://api.halvoren.test:443/x", true},
      {"http://api.halvoren.test/x", false},
      {"https://api.halvoren.test:8443/x", false},
      {"https://evil.test/https://api.halvoren.test/x", false},
      {"https://api.halvoren.test.evil.test/x", false},
      {"https://user@evil.test/x", false},
      {"/relative/path", false},
  };
  auto tokens = std::make_shared<FixedTokenProvider>();
  MediaAuthHeaders auth(tokens, kHosts);
  for (const auto& c : cases) {
    const auto headers = runAsync([&]() -> QCoro::Task<QMap<QString, QString>> {
      co_return co_await auth.headers(QUrl(QString::fromUtf8(c.url)));
    });
    if (c.bearer) {
      EXPECT_EQ(headers,
                (QMap<QString, QString>{{QStringLiteral("Authorization"), QStringLiteral("Bearer tok")}}))
          << c.url;
    } else {
      EXPECT_TRUE(headers.isEmpty()) << c.url;
    }
  }
}

TEST(MediaAuthHeadersTest, TheDefaultsGiveNoTokenAndNoHeaders) {
  foundation::ProviderContainer container;
  auto source = container.read(mediaTokenProvider);
  auto refreshed = runAsync([&]() -> QCoro::Task<std::optional<QString>> {
    co_return co_await source->refreshAccessToken(QStringLiteral("old"));
  });
  EXPECT_EQ(refreshed, std::nullopt);

  foundation::ProviderContainer signedOut(
      {mediaAuthHostsProvider.overrideWith([](foundation::Ref&) { return kHosts; })});
  auto auth = signedOut.read(mediaAuthHeadersProvider);
  auto headers = runAsync([&]() -> QCoro::Task<QMap<QString, QString>> {
    co_return co_await auth->headers(QUrl(QStringLiteral("https://api.halvoren.test/x")));
  });
  EXPECT_TRUE(headers.isEmpty());
}

}  // namespace
}  // namespace halvoren
