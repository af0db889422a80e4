// The image sources of a form's banner and of its options' people photos, for the screens to load.
//
// An address on the REST or content-delivery host is cached in the avatar cache and fetched with the
// user's media token; an https address on any other host is a plain network image, never cached with the
// token and never sent it; a refused or blank reference gives none (show the placeholder).
//
//   std::optional<ImageSource> photo = formOptionPhotoProvider(container, person.photoUrl);
//   std::optional<ImageSource> banner = formBannerImage(container, fill.bannerUrl);
//
// Reads the environment and the avatar cache from the container. UI thread only.
#pragma once

#include "app/core/auth/media_urls.h"
#include "app/core/storage/media_cache/image_source.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren::foundation {
class ProviderContainer;
}  // namespace halvoren::foundation

namespace halvoren {

// The environment's REST and content-delivery base URLs.
MediaUrlBases formImageBases(foundation::ProviderContainer& container);

std::optional<ImageSource> formOptionPhotoProvider(foundation::ProviderContainer& container,
                                                   const std::optional<QString>& raw);
std::optional<ImageSource> formBannerImage(foundation::ProviderContainer& container,
                                           const std::optional<QString>& raw);

}  // namespace halvoren
