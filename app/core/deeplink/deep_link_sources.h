// What the deep-link intake takes from the platform, as providers:
//
//   appLinksProvider               the process's LinkIntake; main creates it before the container (it decides
//                                  whether this start hands its link to a running client and exits) and
//                                  overrides this provider with it
//   deepLinkExternalLinksProvider  the opener of links that are no product links; it reaches the system only
//                                  through the UrlLauncher allow-list (http, https, mailto, tel)
//
//   ProviderContainer c({appLinksProvider.overrideWithValue(intake),
//                        deepLinkExternalLinksProvider.overrideWithValue(
//                            std::make_shared<ExternalLinks>(fakeLauncher, halvorenWebOrigin()))});
//
// UI thread only; both live as long as the container.
#pragma once

#include "app/core/deeplink/halvoren_link.h"
#include "app/core/utils/external_links.h"

#include "foundation/di/provider.h"
#include "foundation/ports/desktop_url_launcher.h"
#include "foundation/ports/link_intake.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<foundation::LinkIntake>> appLinksProvider;

// "https://" + the web host: the origin that product web pages open from.
inline QUrl halvorenWebOrigin() { return QUrl(QStringLiteral("https://") + halvorenWebHost()); }

extern const foundation::Provider<std::shared_ptr<ExternalLinks>> deepLinkExternalLinksProvider;

}  // namespace halvoren
