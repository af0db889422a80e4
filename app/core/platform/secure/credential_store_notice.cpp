#include "app/core/platform/secure/credential_store_notice.h"

namespace halvoren {

const foundation::NotifierProvider<CredentialStoreNotice> credentialStoreNoticeProvider =
    foundation::NotifierProvider<CredentialStoreNotice>::keepAlive(
        QStringLiteral("credentialStoreNoticeProvider"));

}  // namespace halvoren
