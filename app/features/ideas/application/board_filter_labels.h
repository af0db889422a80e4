// The words of the board's filters in the current language: scope chips, folder tabs and the sort sheet.
//
//   button->setText(boardScopeLabel(BoardScope::bugs, AppLocalizations::of(this)));   // "Bugs" / "Баги"
//
// Pure; UI thread (reads the catalogue only).
#pragma once

#include "app/features/ideas/domain/board_filters.h"

#include <QtCore/QString>

namespace halvoren {

class AppLocalizations;

QString boardScopeLabel(BoardScope scope, const AppLocalizations& t);
QString boardFolderLabel(BoardFolder folder, const AppLocalizations& t);
QString boardSortLabel(BoardSort sort, const AppLocalizations& t);

}  // namespace halvoren
