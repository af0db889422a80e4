// sayOpenedBeside: what a screen reader hears of a screen that opens in a master-detail pane's detail while
// the keyboard stays in the list beside it: the screen's title (the screen read as a pane; one named by what
// it loads once that has come). The detail's new root and every page pushed on the pane's navigator pass
// here, whoever opened them: a list's row that selects an item and one that opens a page on the pane alike.
//
//   sayOpenedBeside(host);          // the host's root, a new item's detail
//   sayOpenedBeside(host, page);    // a page just pushed on the host
//
// Asked once the events queued by the opening have run. Says nothing when the keyboard is in the detail by
// then (the screen is heard by its focus), when the screen no longer shows on top of the host (another item
// or page took its place), or when no screen read as a pane is found. UI thread only.
#pragma once

class QWidget;

namespace halvoren {

class PaneNavigatorHost;

void sayOpenedBeside(PaneNavigatorHost* host, QWidget* page = nullptr);

}  // namespace halvoren
