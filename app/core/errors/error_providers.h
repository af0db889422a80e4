// Providers of the diagnostics and error-reporting side of the app core.
//
//   ProviderContainer container({breadcrumbBufferProvider.overrideWithValue(bootBreadcrumbs),
//                                clientReportDeviceProvider.overrideWithValue(device), …});
//   container.read(clientReportRepositoryProvider)->reportUnexpected(error, route);
//
// UI thread only.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/errors/breadcrumb_buffer.h"
#include "app/core/errors/client_report_repository.h"
#include "app/core/errors/maintenance_controller.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

// Start-up overrides it with the buffer it has been filling since the first step.
inline const auto breadcrumbBufferProvider = foundation::Provider<std::shared_ptr<BreadcrumbBuffer>>::keepAlive(
    QStringLiteral("breadcrumbBufferProvider"), [](foundation::Ref&) { return std::make_shared<BreadcrumbBuffer>(); });

// The device facts a report carries; start-up builds them from the device identity and package information.
inline const auto clientReportDeviceProvider = foundation::Provider<ClientReportDevice>::mustOverride(
    QStringLiteral("clientReportDeviceProvider"),
    QStringLiteral("clientReportDeviceProvider must be overridden with the device identity and app version"));

inline const auto clientReportRepositoryProvider =
    foundation::Provider<std::shared_ptr<ClientReportRepository>>::keepAlive(
        QStringLiteral("clientReportRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ClientReportRepository>(ref.watch(apiClientProvider),
                                                          ref.watch(breadcrumbBufferProvider),
                                                          ref.watch(clientReportDeviceProvider));
        });

// Always alive: the blocking state lasts the whole run and is not reset at sign-out.
inline const auto maintenanceControllerProvider = foundation::NotifierProvider<MaintenanceController>::keepAlive(
    QStringLiteral("maintenanceControllerProvider"), [](foundation::Ref& ref) {
      foundation::ProviderContainer* container = &ref.container();
      return std::make_shared<MaintenanceController>([container] { return container->read(apiClientProvider); });
    });

}  // namespace halvoren
