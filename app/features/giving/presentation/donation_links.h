// openDonationLink: opens a payment link of a donation block in the system's browser. The link comes from
// what a workspace's administrators typed, so only an absolute http or https address with a host leaves
// the client; javascript:, file:, mailto:, a custom scheme or a link that does not parse is refused before
// it reaches the system, and the answer is false so that the sheet can say it cannot be opened.
//
//   if (!openDonationLink(container, method.link->url)) showAppToast(this, t.givingDonationLinkFailed(), …);
//
// UI thread only.
#pragma once

#include <QtCore/QString>

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

// True when the system opened the link.
bool openDonationLink(foundation::ProviderContainer& container, const QString& link);

}  // namespace halvoren
