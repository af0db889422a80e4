#include "app/features/church/presentation/rows/showcase_links.h"

#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/utils/external_links.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QUrl>

namespace halvoren {

bool openShowcaseLink(foundation::ProviderContainer& container, const QString& link) {
  const QUrl url(link.trimmed(), QUrl::StrictMode);
  // Checked here too, so a refused link never reaches the container's launcher at all.
  if (!isWebLink(url)) return false;
  return container.read(deepLinkExternalLinksProvider)->openServerLink(url);
}

}  // namespace halvoren
