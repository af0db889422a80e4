#include "app/features/giving/presentation/donation_links.h"

#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/utils/external_links.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QUrl>

namespace halvoren {

bool openDonationLink(foundation::ProviderContainer& container, const QString& link) {
  const QUrl url(link.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || !isWebLink(url)) return false;
  return container.read(deepLinkExternalLinksProvider)->openServerLink(url);
}

}  // namespace halvoren
