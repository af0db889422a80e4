#include "app/features/contacts/application/scan_text_route.h"

#include "app/core/deeplink/halvoren_link.h"
#include "app/core/deeplink/link_target.h"

namespace halvoren {

ScanTextRoute routeScannedText(const std::optional<QString>& raw, ScanQrMode mode) {
  using Kind = ScanTextRoute::Kind;
  if (!mode.returnUsername) {
    if (const std::optional<QString> token = parseHalvorenScanToken(raw)) return {Kind::scanJoin, *token};
  }
  if (mode.linkMode) {
    if (const std::optional<QString> location = halvorenLinkTarget(raw)) return {Kind::linkTarget, *location};
  } else if (const std::optional<QString> username = parseHalvorenUserLink(raw)) {
    return {Kind::userLink, *username};
  }
  return {Kind::foreign, QString()};
}

}  // namespace halvoren
