#include "app/features/storage/presentation/storage_files_screen_builder.h"

namespace halvoren {

const foundation::Provider<StorageFilesScreenBuilder> storageFilesScreenBuilderProvider =
    foundation::Provider<StorageFilesScreenBuilder>::keepAlive(
        QStringLiteral("storageFilesScreenBuilderProvider"),
        [](foundation::Ref&) -> StorageFilesScreenBuilder {
          return
              [](foundation::ProviderContainer&, qint64, StorageFilesFilter) -> QWidget* { return nullptr; };
        });

}  // namespace halvoren
