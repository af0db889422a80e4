#include "app/main/media_cache_avatar_images.h"

#include "app/core/storage/media_cache/decoded_image_cache.h"
#include "app/core/storage/media_cache/image_loader.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

TEST(MediaCacheAvatarImagesTest, AnswersFromTheDecodedCacheByKeyAndCapAndIsFoundUpTheParents) {
  auto decoded = std::make_shared<DecodedImageCache>();
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  decoded->put({QStringLiteral("avatar:user:7:a.jpg:96"), 80}, image);
  auto images = std::make_shared<MediaCacheAvatarImages>(
      std::make_shared<ImageLoader>(decoded, nullptr), nullptr,
      MediaUrlBases{QStringLiteral("https://api.test"), QStringLiteral("https://cdn.test")});

  const QString url = QStringLiteral("https://api.test/api/v1/media/avatar/user:7:a.jpg/thumb-96");
  EXPECT_EQ(images->cached(url, QStringLiteral("avatar:user:7:a.jpg:96"), 80), image);
  EXPECT_EQ(images->cached(url, QStringLiteral("avatar:user:7:a.jpg:96"), 160), std::nullopt)
      << "another cap";
  EXPECT_EQ(images->urlBases().restBaseUrl, QStringLiteral("https://api.test"));

  QWidget window;
  auto* inner = new QWidget(new QWidget(&window));
  EXPECT_EQ(avatarImagesOf(inner), nullptr);
  setAvatarImages(&window, images);
  EXPECT_EQ(avatarImagesOf(inner), images);
  setAvatarImages(&window, nullptr);
  EXPECT_EQ(avatarImagesOf(inner), nullptr);
}

}  // namespace
}  // namespace halvoren
