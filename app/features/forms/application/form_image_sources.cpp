#include "app/features/forms/application/form_image_sources.h"

#include "app/core/config/config_providers.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"
#include "app/features/forms/domain/form_image_url.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

std::optional<ImageSource> formImageSource(foundation::ProviderContainer& container,
                                           const std::optional<QString>& raw, const QString& keyPrefix) {
  const std::optional<FormImageAddress> address = formImageAddress(raw, formImageBases(container));
  if (!address) return std::nullopt;
  if (!address->withToken) return mediaCacheImage(address->url);
  return mediaCacheImage(address->url, keyPrefix + address->url, container.read(avatarCacheManagerProvider));
}

}  // namespace

MediaUrlBases formImageBases(foundation::ProviderContainer& container) {
  const AppEnvironment environment = container.read(appEnvironmentProvider);
  return MediaUrlBases{environment.apiBaseUrl(), environment.cdnBaseUrl()};
}

std::optional<ImageSource> formOptionPhotoProvider(foundation::ProviderContainer& container,
                                                   const std::optional<QString>& raw) {
  return formImageSource(container, raw, u"form-option:"_s);
}

std::optional<ImageSource> formBannerImage(foundation::ProviderContainer& container,
                                           const std::optional<QString>& raw) {
  return formImageSource(container, raw, u"form-banner:"_s);
}

}  // namespace halvoren
