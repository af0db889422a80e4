// The scan screens in the route table: "/contacts/scan" (the QR scanner with its two query flags),
// "/contacts/scan-join/:token" (the scanned contact) and "/settings/qr" (the user's own QR code).
//
//   registerContactsScanScreens(*registry);   // start-up, with the other features' screens
//
// Start-up only; UI thread.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerContactsScanScreens(AppScreenRegistry& registry);

}  // namespace halvoren
