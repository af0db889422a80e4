#include "app/core/api/error_service_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<ClientReportRepository>> clientReportRepositoryProvider =
    foundation::Provider<std::shared_ptr<ClientReportRepository>>::keepAlive(
        QStringLiteral("clientReportRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ClientReportRepository>(ref.watch(apiClientProvider),
                                                          ref.watch(breadcrumbBufferProvider),
                                                          ref.watch(clientReportDeviceProvider));
        });

const foundation::NotifierProvider<MaintenanceController> maintenanceControllerProvider =
    foundation::NotifierProvider<MaintenanceController>::keepAlive(
        QStringLiteral("maintenanceControllerProvider"), [](foundation::Ref& ref) {
          foundation::ProviderContainer* container = &ref.container();
          return std::make_shared<MaintenanceController>(
              [container] { return container->read(apiClientProvider); });
        });

}  // namespace halvoren
