#include "app/features/ideas/application/board_filters_providers.h"

namespace halvoren {

using namespace Qt::StringLiterals;

const foundation::NotifierProvider<SelectedBoardScope> selectedBoardScopeProvider =
    foundation::NotifierProvider<SelectedBoardScope>::keepAlive(u"selectedBoardScopeProvider"_s);

const foundation::NotifierProvider<SelectedBoardFolder> selectedBoardFolderProvider =
    foundation::NotifierProvider<SelectedBoardFolder>::keepAlive(u"selectedBoardFolderProvider"_s);

const foundation::NotifierProvider<SelectedBoardSort> selectedBoardSortProvider =
    foundation::NotifierProvider<SelectedBoardSort>::autoDispose(u"selectedBoardSortProvider"_s);

}  // namespace halvoren
