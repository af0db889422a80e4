#include "app/core/deeplink/deep_link_sources.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<foundation::LinkIntake>> appLinksProvider =
    foundation::Provider<std::shared_ptr<foundation::LinkIntake>>::mustOverride(
        QStringLiteral("appLinksProvider"),
        QStringLiteral("appLinksProvider must be overridden with the link intake that main started"));

const foundation::Provider<std::shared_ptr<ExternalLinks>> deepLinkExternalLinksProvider =
    foundation::Provider<std::shared_ptr<ExternalLinks>>::keepAlive(
        QStringLiteral("deepLinkExternalLinksProvider"), [](foundation::Ref&) {
          return std::make_shared<ExternalLinks>(std::make_shared<foundation::DesktopUrlLauncher>(),
                                                 halvorenWebOrigin());
        });

}  // namespace halvoren
