// ctest-label: realtime (the avatar cache writes its files and index on real time)
// The pictures of a church's public page (its logo, the greeting video's poster) come from server data and
// may name any host: they load through the avatar cache, and the user's token goes only to the content and
// REST hosts.
#include "app/main/media_cache_avatar_images.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/media_auth_headers.h"
#include "app/core/auth/media_token_provider.h"
#include "app/core/auth/media_urls.h"
#include "app/core/config/config_providers.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"
#include "app/features/church/domain/church_showcase.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class SignedInTokens final : public MediaTokenProvider {
 public:
  QCoro::Task<std::optional<QString>> currentAccessToken() override { co_return u"secret-token"_s; }
  QCoro::Task<std::optional<QString>> refreshAccessToken(std::optional<QString>) override {
    co_return std::nullopt;
  }
};

QByteArray png() {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

TEST(ChurchShowcaseImagesTest, AForeignLogoOrPosterIsFetchedWithoutTheUsersToken) {
  QTemporaryDir dir;
  foundation::FakeClock clock;
  auto transport = std::make_shared<foundation::FakeHttpTransport>(clock);
  transport->setResponder(
      [](const foundation::TransportRequest&) { return foundation::FakeReply::bytes(200, png()); });
  // As start-up wires them: the token may go to the environment's REST and content hosts.
  const AppEnvironment environment(AppEnvironment::staging);
  foundation::ProviderContainer container(std::vector<foundation::Override>{
      appEnvironmentProvider.overrideWithValue(environment),
      mediaAuthHostsProvider.overrideWithValue(
          MediaAuthHosts{QUrl(environment.apiBaseUrl()), QUrl(environment.cdnBaseUrl())}),
      mediaCacheBaseDirectoryProvider.overrideWithValue(dir.path()),
      httpTransportProvider.overrideWithValue(std::shared_ptr<foundation::HttpTransport>(transport)),
      mediaTokenProvider.overrideWithValue(
          std::shared_ptr<MediaTokenProvider>(std::make_shared<SignedInTokens>())),
  });
  const std::shared_ptr<AvatarImages> images = avatarImagesFrom(container);
  const MediaAuthHosts hosts = container.read(mediaAuthHostsProvider);
  const ShowcaseVideo youtube{u"https://youtu.be/aqz-KE-bpKQ"_s, std::nullopt, std::nullopt};

  struct Case {
    const char* what;
    QString picture;
    bool carriesToken;
  };
  const Case cases[] = {
      {"a logo on another host", u"https://img.example.org/riverside/logo.png"_s, false},
      {"a look-alike of the content host",
       u"https://"_s + hosts.contentBaseUrl.host() + u".example.org/ws/1/logo.png"_s, false},
      {"YouTube's poster", *youtube.thumbnailUrl(), false},
      {"a logo key of the server's own media", u"ws/1/logo.png"_s, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<QString> url = contactAvatarThumbUrl(c.picture, 96, images->urlBases());
    ASSERT_TRUE(url);
    const qsizetype before = transport->requests().size();
    foundation::testing::runAsync([&] { return images->load(*url, avatarCacheKey(c.picture, 96), 96); });
    ASSERT_EQ(transport->requests().size(), before + 1);
    const foundation::TransportRequest& request = transport->requests().last();
    EXPECT_EQ(request.url.toString(), *url);
    const std::optional<QString> authorization = request.headers.value(u"Authorization"_s);
    if (c.carriesToken) {
      EXPECT_EQ(authorization, u"Bearer secret-token"_s);
    } else {
      EXPECT_EQ(authorization, std::nullopt);
    }
  }
}

}  // namespace
}  // namespace halvoren
