#include "app/core/platform/secure/secure_storage_provider.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<foundation::SecureStorage>> secureStorageProvider =
    foundation::Provider<std::shared_ptr<foundation::SecureStorage>>::keepAlive(
        QStringLiteral("secureStorageProvider"),
        [](foundation::Ref&) -> std::shared_ptr<foundation::SecureStorage> {
          return std::make_shared<foundation::QtSecureStorage>(QStringLiteral("Halvoren"));
        });

}  // namespace halvoren
