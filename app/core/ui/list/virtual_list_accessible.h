// What screen readers see of a VirtualListView, whose rows are painted and have no widgets: the view (which
// takes the keyboard focus) is a list under its accessible name, and its viewport is a list whose children are the rows in view, each read as its model's accessibleText (a list
// item, or static text for a heading), with its painted parts (marks, painted buttons) as its children; a
// pressable part is a button whose press clicks it (the list's rowClicked with the part's key).
//
//   installVirtualListAccessibility();   // once; every VirtualListView calls it
//   QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view->viewport());
//
// The interfaces of rows and parts are kept while their row stays in the model and are dropped when it goes;
// they ask the list and its model for everything, so they never show stale text. UI thread only.
#pragma once

namespace halvoren {

void installVirtualListAccessibility();

}  // namespace halvoren
