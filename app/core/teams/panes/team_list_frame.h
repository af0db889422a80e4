// The frame of a team list screen (groups, ministries) around its pages: the search bar and its row over
// `stack`, which a pull (wheel, touchpad, touch) or F5 refreshes; Back closes an open search first, and a
// second tap on the module's tab brings `list` to its top. buildTeamListFrame lays it out in `screen`.
//
//   buildTeamListFrame(q, container, {.searchBar = bar, .searchRow = row, .stack = stack_, .search = &search_,
//                                     .list = list_, .slot = HomeScrollSlot::ministries,
//                                     .refresh = [c] { return MinistriesListScreen::refresh(c); }});
//
// teamPinSheetContent: the body of a list row's action sheet: its pin (or unpin) action, which closes the
// sheet with true, and Cancel ("<prefix>-action-sheet", "-pin", "-cancel").
//
// UI thread only; the widgets made are children of `screen` (or of `sheet`).
#pragma once

#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/toolbars/scroll_to_top_registry.h"

#include <QtCore/QString>

class QAbstractScrollArea;
class QWidget;

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

class ListSearchController;

struct TeamListFrameParts {
  QWidget* searchBar = nullptr;
  QWidget* searchRow = nullptr;
  QWidget* stack = nullptr;
  ListSearchController* search = nullptr;
  QAbstractScrollArea* list = nullptr;
  HomeScrollSlot slot{};
  PullToRefresh::Refresh refresh;
};

void buildTeamListFrame(QWidget* screen, foundation::ProviderContainer& container, TeamListFrameParts parts);

QWidget* teamPinSheetContent(QWidget* sheet, const QString& prefix, const QString& actionLabel,
                             const QString& cancel, int inset);

}  // namespace halvoren
