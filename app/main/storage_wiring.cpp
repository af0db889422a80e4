#include "app/main/storage_wiring.h"

#include "app/core/navigation/route_table/route_arguments.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/session/session_reset_registry.h"
#include "app/features/storage/application/media_cache_size_controller.h"
#include "app/features/storage/application/storage_cleanup_controller.h"
#include "app/features/storage/application/storage_files_controller.h"
#include "app/features/storage/application/user_storage_controller.h"
#include "app/features/storage/presentation/media_autoload_screen.h"
#include "app/features/storage/presentation/storage_files_screen_builder.h"
#include "app/features/storage/presentation/storage_overview_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerStorageScreens(AppScreenRegistry& registry) {
  registry.add(u"/settings/storage"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState&) -> QWidget* {
                 return new StorageScreen(c);
               });
  registry.add(u"/settings/storage/autoload"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState&) -> QWidget* {
                 return new StorageAutoloadScreen(c);
               });
  registry.add(u"/settings/storage/files/:workspaceId"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState& state) -> QWidget* {
                 const StorageFilesScreenBuilder build = c.read(storageFilesScreenBuilderProvider);
                 return build ? build(c, RouteArguments::pathId(state, u"workspaceId"_s),
                                      RouteArguments::storageFilesFilter(state))
                              : nullptr;
               });
}

std::vector<foundation::Override> storageOverrides() {
  std::vector<foundation::Override> overrides;
  // The file list's module gives its screen here (storageFilesScreenBuilderProvider).
  return overrides;
}

void registerStorageResetSteps(SessionResetRegistry& registry) {
  // The media cache itself is emptied by the app core's step; the autoload and budget controllers are
  // discarded at the same step.
  registry.addSync(SessionResetStep::mediaControllerState, u"storage state"_s,
                   [](foundation::ProviderContainer& c) {
                     c.invalidate(userStorageControllerProvider);
                     c.invalidate(storageFilesControllerProvider);
                     c.invalidate(storageCleanupPresetSummaryProvider);
                     c.invalidate(mediaCacheSizeProvider);
                     c.invalidate(storageRepositoryProvider);
                   });
}

}  // namespace halvoren
