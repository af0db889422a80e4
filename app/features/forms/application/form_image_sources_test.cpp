// The image sources the screens load a form's pictures from: the environment's own hosts go through the
// avatar cache (which fetches them with the media token), any other https host is a plain image without the
// token, and refused references give none.
#include "app/features/forms/application/form_image_sources.h"

#include "app/core/config/config_providers.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"

#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(FormImageSourcesTest, OwnHostsAreCachedForeignOnesArePlainAndPlainHttpIsRefused) {
  foundation::ProviderContainer container({
      appEnvironmentProvider.overrideWithValue(AppEnvironment(AppEnvironment::prod)),
      avatarCacheManagerProvider.overrideWithValue(std::shared_ptr<CacheManager>()),
  });
  const MediaUrlBases bases = formImageBases(container);
  QString rest = bases.restBaseUrl;
  if (rest.endsWith(u'/')) rest.chop(1);

  const std::optional<ImageSource> own = formOptionPhotoProvider(container, u" people/62.png "_s);
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(own->url, rest + u"/people/62.png"_s);
  EXPECT_EQ(own->cacheKey, u"form-option:"_s + rest + u"/people/62.png"_s);

  const std::optional<ImageSource> foreign =
      formOptionPhotoProvider(container, u"https://img.other.org/p.jpg"_s);
  ASSERT_TRUE(foreign.has_value());
  EXPECT_EQ(foreign->url, u"https://img.other.org/p.jpg"_s);
  EXPECT_FALSE(foreign->cacheKey.has_value()) << "never through the cache that carries the token";
  EXPECT_EQ(foreign->manager, nullptr);

  EXPECT_FALSE(formOptionPhotoProvider(container, u"http://img.other.org/p.jpg"_s).has_value());
  EXPECT_FALSE(formBannerImage(container, u"  "_s).has_value());
  EXPECT_EQ(formBannerImage(container, u"/b.png"_s)->cacheKey, u"form-banner:"_s + rest + u"/b.png"_s);
}

}  // namespace
}  // namespace halvoren
