// The board's three filters, one notifier each. A screen changes a filter by setting the notifier's state:
//
//   container.read(selectedBoardFolderProvider.notifier())->setState(BoardFolder::mine);
//   scope_.watch(selectedBoardScopeProvider, [this](BoardScope scope) { markChip(scope); });
//
// Scope (initially `all`) and folder (initially `open`) live as long as the container, so the choice survives
// leaving the hub; the sort (initially `top`) is disposed with its last listener and starts again at `top`.
// Nothing is stored on disk. UI thread only.
#pragma once

#include "app/features/ideas/domain/board_filters.h"

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

namespace halvoren {

class SelectedBoardScope : public foundation::StateNotifier<BoardScope> {
 public:
  SelectedBoardScope() : StateNotifier(BoardScope::all) {}
};

class SelectedBoardFolder : public foundation::StateNotifier<BoardFolder> {
 public:
  SelectedBoardFolder() : StateNotifier(BoardFolder::open) {}
};

class SelectedBoardSort : public foundation::StateNotifier<BoardSort> {
 public:
  SelectedBoardSort() : StateNotifier(BoardSort::top) {}
};

extern const foundation::NotifierProvider<SelectedBoardScope> selectedBoardScopeProvider;
extern const foundation::NotifierProvider<SelectedBoardFolder> selectedBoardFolderProvider;
extern const foundation::NotifierProvider<SelectedBoardSort> selectedBoardSortProvider;

}  // namespace halvoren
