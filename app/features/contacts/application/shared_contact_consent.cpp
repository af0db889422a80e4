#include "app/features/contacts/application/shared_contact_consent.h"

namespace halvoren {

const foundation::Provider<SharedContactConsent> sharedContactConsentProvider =
    foundation::Provider<SharedContactConsent>::keepAlive(
        QStringLiteral("sharedContactConsentProvider"),
        [](foundation::Ref&) { return SharedContactConsent{}; });

}  // namespace halvoren
