#include "app/features/storage/presentation/storage_files_screen_opener.h"

namespace halvoren {

const foundation::Provider<StorageFileOpener> storageFileOpenerProvider =
    foundation::Provider<StorageFileOpener>::keepAlive(QStringLiteral("storageFileOpenerProvider"),
                                                       [](foundation::Ref&) { return StorageFileOpener{}; });

}  // namespace halvoren
