#include "app/features/ideas/application/board_filter_labels.h"

#include "app/l10n/app_localizations.h"

namespace halvoren {

QString boardScopeLabel(BoardScope scope, const AppLocalizations& t) {
  switch (scope) {
    case BoardScope::ideas:
      return t.ideasDataScopeIdeas();
    case BoardScope::bugs:
      return t.ideasDataScopeBugs();
    case BoardScope::all:
      break;
  }
  return t.ideasDataScopeAll();
}

QString boardFolderLabel(BoardFolder folder, const AppLocalizations& t) {
  switch (folder) {
    case BoardFolder::inProgress:
      return t.ideasDataFolderInProgress();
    case BoardFolder::released:
      return t.ideasDataFolderReleased();
    case BoardFolder::mine:
      return t.ideasDataFolderMine();
    case BoardFolder::open:
      break;
  }
  return t.ideasDataFolderOpen();
}

QString boardSortLabel(BoardSort sort, const AppLocalizations& t) {
  return sort == BoardSort::newest ? t.ideasDataSortNewest() : t.ideasDataSortTop();
}

}  // namespace halvoren
