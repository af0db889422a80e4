// storageFilesScreenBuilderProvider: how the file list screen of a workspace is built for its location
// "/settings/storage/files/:workspaceId". The file list's own module fills it at start-up; until then it
// builds nothing, and the location shows the router's error page.
//
//   auto build = container.read(storageFilesScreenBuilderProvider);
//   QWidget* screen = build(container, 42, RouteArguments::storageFilesFilter(state));   // may be null
//
// UI thread only.
#pragma once

#include "app/core/navigation/app_routes.h"

#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <functional>

class QWidget;

namespace halvoren {

using StorageFilesScreenBuilder = std::function<QWidget*(foundation::ProviderContainer& container,
                                                         qint64 workspaceId, StorageFilesFilter filter)>;

extern const foundation::Provider<StorageFilesScreenBuilder> storageFilesScreenBuilderProvider;

}  // namespace halvoren
