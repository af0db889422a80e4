// Providers of the diagnostics side of the app core: the breadcrumbs and the device facts a report carries.
// The services that need the API client (the client report repository, the maintenance controller) are
// provided by app/core/api/error_service_providers.h.
//
//   ProviderContainer container({breadcrumbBufferProvider.overrideWithValue(bootBreadcrumbs),
//                                clientReportDeviceProvider.overrideWithValue(device), …});
//
// UI thread only.
#pragma once

#include "app/core/errors/breadcrumb_buffer.h"
#include "app/core/errors/client_report_repository.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

// Start-up overrides it with the buffer it has been filling since the first step.
extern const foundation::Provider<std::shared_ptr<BreadcrumbBuffer>> breadcrumbBufferProvider;

// The device facts a report carries; start-up builds them from the device identity and package information.
extern const foundation::Provider<ClientReportDevice> clientReportDeviceProvider;

}  // namespace halvoren
