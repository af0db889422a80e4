// Providers of the error services that talk to the server through the API client: the client report
// repository and the maintenance controller (the blocking state and its health probe).
//
//   container.read(clientReportRepositoryProvider)->reportUnexpected(error, route);
//   container.read(maintenanceControllerProvider.notifier())->enterMaintenance(retryAfter, message);
//
// UI thread only.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/errors/client_report_repository.h"
#include "app/core/errors/error_providers.h"
#include "app/core/errors/maintenance_controller.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<ClientReportRepository>> clientReportRepositoryProvider;

// Always alive: the blocking state lasts the whole run and is not reset at sign-out.
extern const foundation::NotifierProvider<MaintenanceController> maintenanceControllerProvider;

}  // namespace halvoren
