// Where a text read from a QR code leads: the scanned-contact screen for a scan link, the scanned user sheet
// for a profile link, the in-app location of any product link in link mode, the handle itself in username
// mode, or nowhere for a text that is no product link.
//
//   const ScanTextRoute r = routeScannedText(raw, ScanQrMode{});
//   if (r.kind == ScanTextRoute::Kind::scanJoin) push(AppRoutes::contactScanJoinPath(r.value));
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

// The scanner's two flags, from "/contacts/scan?return=username&mode=link".
struct ScanQrMode {
  bool returnUsername = false;
  bool linkMode = false;
  bool operator==(const ScanQrMode&) const = default;
};

struct ScanTextRoute {
  enum class Kind { scanJoin, userLink, linkTarget, foreign };
  Kind kind = Kind::foreign;
  // The token, the handle or the location.
  QString value;
  bool operator==(const ScanTextRoute&) const = default;
};

ScanTextRoute routeScannedText(const std::optional<QString>& raw, ScanQrMode mode);

}  // namespace halvoren
