// qrScannerProvider: the camera QR scanner of this device — the inert one on a desktop, which has none.
// Tests override it with FakeQrScanner.
//
//   auto scanner = container.read(qrScannerProvider);
//   if (!scanner->available()) showNotice();
//
// Keep-alive; UI thread only.
#pragma once

#include "foundation/di/provider.h"
#include "foundation/ports/qr_scanner.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<foundation::QrScanner>> qrScannerProvider;

}  // namespace halvoren
