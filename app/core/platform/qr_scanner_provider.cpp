#include "app/core/platform/qr_scanner_provider.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<foundation::QrScanner>> qrScannerProvider =
    foundation::Provider<std::shared_ptr<foundation::QrScanner>>::keepAlive(
        QStringLiteral("qrScannerProvider"), [](foundation::Ref&) -> std::shared_ptr<foundation::QrScanner> {
          return std::make_shared<foundation::InertQrScanner>();
        });

}  // namespace halvoren
