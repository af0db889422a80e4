// showLocalDataNotice: the dialog that tells the member, once, on the first frame of the home after a start
// whose local data file was found damaged and set aside, that this happened and what of the unsent work could
// not be kept ("2 unsent messages could not be kept."). Nothing is said when the notice is not due.
//
//   showLocalDataNotice(this, scope_.container());       // the home shell's first frame
//
// UI thread only; the dialog belongs to the window while open.
#pragma once

#include <QtCore/QString>

class QWidget;

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

class HomeStrings;
struct LocalDataLoss;

// The dialog's message for `loss`.
QString localDataNoticeText(const HomeStrings& l10n, const LocalDataLoss& loss);

void showLocalDataNotice(QWidget* host, foundation::ProviderContainer& container);

}  // namespace halvoren
