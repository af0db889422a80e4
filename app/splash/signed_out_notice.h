// showSignedOutNotice: why the visitor is signed out, told once on the first screen a signed-out start lands
// on (the landing or the last church's page): the session that ended, else the sign-in the device could not
// remember. Each notice is taken when shown, so it never shows twice.
//
//   firstFrame_ = afterNextFrame(clock, [this] { showSignedOutNotice(this, container); });
//
// UI thread only.
#pragma once

class QWidget;

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

void showSignedOutNotice(QWidget* host, foundation::ProviderContainer& container);

}  // namespace halvoren
