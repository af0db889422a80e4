// AvatarImages: how avatars and the avatar viewer get their pictures: the environment's URL bases (to turn an
// avatar key into thumbnail and full-size URLs) and loading through the avatar cache, decoded at a capped
// edge.
//
// It is installed on a widget scope (the window, by the root view) and found by walking up the parents, as
// the theme and the clock are; without one, avatars show their initials and the viewer an empty area:
//
//   setAvatarImages(window, avatarImagesFrom(container));          // app/main/media_cache_avatar_images.h
//   if (auto images = avatarImagesOf(this)) {
//     if (auto hit = images->cached(url, key, 192)) show(*hit);       // synchronous, no flicker
//     QImage image = co_await images->load(url, key, 192);            // throws when it cannot be loaded
//   }
//
// UI thread only. Keep the shared_ptr while awaiting a load; check the widget's own lifetime afterwards.
#pragma once

#include "app/core/auth/media_urls.h"

#include "foundation/async/task.h"

#include <QtGui/QImage>

#include <memory>
#include <optional>

class QWidget;

namespace halvoren {

class AvatarImages {
 public:
  virtual ~AvatarImages() = default;

  virtual MediaUrlBases urlBases() const = 0;
  // A decoded image already in memory for this key (or URL) and cap, if any.
  virtual std::optional<QImage> cached(const QString& url, const std::optional<QString>& cacheKey,
                                       int maxSide) const = 0;
  // Loads `url` through the avatar cache under `cacheKey` (plain network loading without a key), with the
  // longer side capped at `maxSide` pixels (0: natural size). Throws when it cannot be fetched or decoded.
  virtual QCoro::Task<QImage> load(QString url, std::optional<QString> cacheKey, int maxSide) = 0;
};

// Installs `images` for `scope` and its descendants; an empty pointer removes it.
void setAvatarImages(QWidget* scope, std::shared_ptr<AvatarImages> images);
// The images of the nearest scope among `widget` and its ancestors; null when none is installed.
std::shared_ptr<AvatarImages> avatarImagesOf(const QWidget* widget);

}  // namespace halvoren
