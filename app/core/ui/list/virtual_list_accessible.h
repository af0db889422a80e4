// What screen readers see of a VirtualListView, whose rows are painted and have no widgets: the view (which
// takes the keyboard focus) is a list under its accessible name, and its viewport is a list whose children are
// all the model's rows, top to bottom (so a reader counts the list's real items and a row's place among
// them), those out of view invisible; each is read as its model's accessibleText (a list item, or static
// text for a heading), with its painted parts (marks, painted buttons) as its children; a pressable part is
// a button whose press clicks it (the list's rowClicked with the part's key).
//
//   installVirtualListAccessibility();   // once; every VirtualListView calls it
//   QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view->viewport());
//
// A row is focused while it is the list's keyboard row and the list has the keyboard; the rows of a list
// that is not shown (a tab behind another) are invisible. The interfaces of rows and parts are kept while
// their row stays in the model and are dropped when it goes; they ask the list and its model for everything,
// so they never show stale text. UI thread only.
#pragma once

class QAccessibleInterface;
class QString;

namespace halvoren {

class VirtualListView;

void installVirtualListAccessibility();
// The interface of the row keyed `key` while it is in view (a child of the list's viewport), else null.
QAccessibleInterface* virtualListRowInterface(VirtualListView* list, const QString& key);

}  // namespace halvoren
