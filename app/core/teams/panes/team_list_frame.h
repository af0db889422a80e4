// The frame of a team list screen (groups, ministries) around its pages: the search bar and its row over
// `stack`, which a pull (wheel, touchpad, touch) or F5 refreshes; Back closes an open search first, and a
// second tap on the module's tab brings `list` to its top. buildTeamListFrame lays it out in `screen`.
//
//   buildTeamListFrame(q, container, {.searchBar = bar, .searchRow = row, .stack = stack_, .search = &search_,
//                                     .list = list_, .slot = HomeScrollSlot::ministries,
//                                     .refresh = [c] { return MinistriesListScreen::refresh(c); }});
//
// teamSearchRow: the search row shown under the top bar while no search is open ("<prefix>-search-row"), in
// the box that TeamListFrameParts::searchRow takes, inset by `inset` at the sides and by `bottom` below it.
// teamPartialSearchHint: the footnote under a directory's list when a search found only part of it
// ("<prefix>-search-partial-hint"); its text is the screen's to set.
//
// openTeamPinMenu: a list row's action menu (the kit's, at `at`): its pin or unpin action, labelled `label`,
// which runs `toggle` ("<prefix>-row-menu", its row "<prefix>-row-menu-pin").
//
// UI thread only; the widgets made are children of `screen` (or of `sheet`).
#pragma once

#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/toolbars/scroll_to_top_registry.h"

#include <QtCore/QString>

#include <functional>

class QAbstractScrollArea;
class QWidget;

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

struct ActionMenuAnchor;
class KitLabel;
class ListSearchController;
class ModalRoute;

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

QWidget* teamSearchRow(QWidget* screen, ListSearchController* search, const QString& hint,
                       const QString& prefix, int inset, int bottom);

KitLabel* teamPartialSearchHint(QWidget* parent, const QString& prefix);

ModalRoute* openTeamPinMenu(QWidget* screen, const ActionMenuAnchor& at, const QString& prefix, bool pinned,
                            const QString& label, std::function<void()> toggle);

}  // namespace halvoren
