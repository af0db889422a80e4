#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/app_database.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<AppDatabase>> appDatabaseProvider =
    foundation::Provider<std::shared_ptr<AppDatabase>>::mustOverride(
        QStringLiteral("appDatabaseProvider"),
        QStringLiteral("appDatabaseProvider must be overridden in main with the live AppDatabase instance."));

}  // namespace halvoren
