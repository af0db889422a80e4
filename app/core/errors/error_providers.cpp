#include "app/core/errors/error_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<BreadcrumbBuffer>> breadcrumbBufferProvider =
    foundation::Provider<std::shared_ptr<BreadcrumbBuffer>>::keepAlive(
        QStringLiteral("breadcrumbBufferProvider"),
        [](foundation::Ref&) { return std::make_shared<BreadcrumbBuffer>(); });

const foundation::Provider<ClientReportDevice> clientReportDeviceProvider =
    foundation::Provider<ClientReportDevice>::mustOverride(
        QStringLiteral("clientReportDeviceProvider"),
        QStringLiteral(
            "clientReportDeviceProvider must be overridden with the device identity and app version"));

}  // namespace halvoren
