// The words of the board's filters in the current language: scope chips, folder tabs and the sort sheet.
//
//   button->setText(boardScopeLabel(BoardScope::bugs, IdeasDataStrings::of(this)));   // "Bugs" / "Баги"
//
// Pure; UI thread (reads the catalogue only).
#pragma once

#include "app/features/ideas/domain/board_filters.h"
#include "app/l10n/ideas_data_strings.h"

#include <QtCore/QString>

namespace halvoren {

class AppLocalizations;

QString boardScopeLabel(BoardScope scope, const IdeasDataStrings& t);
QString boardFolderLabel(BoardFolder folder, const IdeasDataStrings& t);
QString boardSortLabel(BoardSort sort, const IdeasDataStrings& t);

}  // namespace halvoren
