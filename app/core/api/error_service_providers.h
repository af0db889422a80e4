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

inline const auto clientReportRepositoryProvider =
    foundation::Provider<std::shared_ptr<ClientReportRepository>>::keepAlive(
        QStringLiteral("clientReportRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ClientReportRepository>(ref.watch(apiClientProvider),
                                                          ref.watch(breadcrumbBufferProvider),
                                                          ref.watch(clientReportDeviceProvider));
        });

// Always alive: the blocking state lasts the whole run and is not reset at sign-out.
inline const auto maintenanceControllerProvider =
    foundation::NotifierProvider<MaintenanceController>::keepAlive(
        QStringLiteral("maintenanceControllerProvider"), [](foundation::Ref& ref) {
          foundation::ProviderContainer* container = &ref.container();
          return std::make_shared<MaintenanceController>(
              [container] { return container->read(apiClientProvider); });
        });

}  // namespace halvoren
