// The toast that tells the member at once that a change they made could not be saved on this computer, and
// why (the disk full, the data held by another program, its folder read-only), so that they can mend the
// cause and make the change again rather than find later that it never happened.
//
//   showUnkeptChangeToast(this, DatabaseProblem::diskFull);   // the home shell, on unkeptChangeNoticeProvider
//
// UI thread only.
#pragma once

#include "app/core/storage/db/database_problem.h"

#include <QtCore/QString>

class QWidget;

namespace halvoren {

class HomeStrings;

QString unkeptChangeText(const HomeStrings& l10n, DatabaseProblem problem);

void showUnkeptChangeToast(QWidget* host, DatabaseProblem problem);

}  // namespace halvoren
