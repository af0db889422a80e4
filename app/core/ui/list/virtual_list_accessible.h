// What screen readers see of a VirtualListView, whose rows are painted and have no widgets: the view (which
// takes the keyboard focus) is a list under its accessible name whose children are all the model's rows, top
// to bottom (so a reader counts the list's real items and a row's place among them), those out of view
// invisible, with no nameless list of Qt's viewport between (a reader would say "nesting level 1" before
// every row); the viewport's interface keeps the rows for the view; each is read as its model's accessibleText (a list item, or static
// text for a heading), with its painted parts (marks, painted buttons) as its children; a pressable part is
// a button whose press clicks it (the list's rowClicked with the part's key).
//
//   installVirtualListAccessibility();   // once; every VirtualListView calls it
//   QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);   // its rows as children
//
// A row is focused while it is the list's keyboard row and the list has the keyboard; the rows of a list
// that is not shown (a tab behind another) are invisible. The interfaces of rows and parts are kept while
// their row stays in the model and are dropped when it goes; they ask the list and its model for everything,
// so they never show stale text.
//
// Rows that come and go are told as they change (notifyListRowsChanged, which the view calls on its model's
// signals), so that a reader's count and places never go stale: the table-model change Qt's own item views
// send, and a creation or a destruction of each row that came or went, which AT-SPI hands on to a reader as
// its children changing. A change of many rows at once tells the first kListRowsToldOneByOne of them one by
// one, and a reset tells only the rows a reader was given that left; the table-model change covers them all.
// UI thread only.
#pragma once

class QAccessibleInterface;
class QString;

namespace halvoren {

class VirtualListView;

enum class ListRowsChange { inserted, removed, reset };
inline constexpr int kListRowsToldOneByOne = 64;

void installVirtualListAccessibility();
// Tells screen readers that `count` rows from `first` of `list`'s model came (inserted) or went (removed),
// or that all of them changed (reset; `first` and `count` unused). Called after the model changed, while
// anyone hears (accessibleEventsHeard()).
void notifyListRowsChanged(VirtualListView* list, ListRowsChange change, int first, int count);
// The interface of the row keyed `key` while it is in view (a child of the list), else null.
QAccessibleInterface* virtualListRowInterface(VirtualListView* list, const QString& key);

}  // namespace halvoren
