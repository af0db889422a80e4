// showUnsupportedMessageDialog: what a tap on a message of a kind this version cannot show opens — the
// dialog that asks to update the client; "Update the app" closes it and opens the download page.
//
//   showUnsupportedMessageDialog(list, container);   // does not wait for the dialog
//
// UI thread only.
#pragma once

#include "foundation/di/provider_container.h"

class QWidget;

namespace halvoren {

void showUnsupportedMessageDialog(QWidget* context, foundation::ProviderContainer& container);

}  // namespace halvoren
