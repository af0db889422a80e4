#include "app/features/onboarding/application/create_space_links.h"

namespace halvoren {

const foundation::Provider<CreateSpaceLinks> createSpaceLinksProvider =
    foundation::Provider<CreateSpaceLinks>::keepAlive(
        QStringLiteral("createSpaceLinksProvider"), [](foundation::Ref&) {
          return CreateSpaceLinks{halvorenWebOrigin(),
                                  QUrl(QStringLiteral("https://admin.") + halvorenWebHost() +
                                       QStringLiteral("/signup?wizard=1"))};
        });

}  // namespace halvoren
