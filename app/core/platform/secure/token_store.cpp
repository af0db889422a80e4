#include "app/core/platform/secure/token_store.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<TokenStore>> tokenStoreProvider =
    foundation::Provider<std::shared_ptr<TokenStore>>::mustOverride(
        QStringLiteral("tokenStoreProvider"),
        QStringLiteral(
            "tokenStoreProvider must be overridden in main with the live SecureTokenStore instance."));

}  // namespace halvoren
