#include "app/features/ideas/application/board_filter_labels.h"

#include "app/l10n/ideas_data_strings.h"

namespace halvoren {

QString boardScopeLabel(BoardScope scope, const IdeasDataStrings& t) {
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

QString boardFolderLabel(BoardFolder folder, const IdeasDataStrings& t) {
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

QString boardSortLabel(BoardSort sort, const IdeasDataStrings& t) {
  return sort == BoardSort::newest ? t.ideasDataSortNewest() : t.ideasDataSortTop();
}

}  // namespace halvoren
