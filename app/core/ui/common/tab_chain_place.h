// takeTabChainPlace: a widget made, rebuilt or put back into its window after the window was built (a page
// built again for each view, a form row built again after its picker closed, a block of a day brought back
// as it scrolls in) joins the end of its window's Tab chain and stands last among its parent's children, so
// Tab reaches it only after every other control of the window, or never before the window wraps to its first
// control, and a screen reader reads it after its later neighbours. Called once the widget stands in its
// place (in its parent and its layout), it moves the widget in front of the sibling its parent's layout puts
// after it, and its Tab stops after the last stop before it in the widget tree (before the first after it,
// when none comes before), as if it had been made with the screen.
//
//   slot.layout->addWidget(view);   // reparented: Tab would meet it after the window's last control
//   takeTabChainPlace(view);        // now between the rows around it
//
// The order of the stops inside the widget is kept, and a widget of it that hands the keyboard to a control
// inside it (a text field's frame, whose editor takes the focus) goes with that control: left at the end of
// the chain, Tab past the window's last control would meet it and go back into the widget. UI thread only.
#pragma once

#include <QtCore/qcontainerfwd.h>

class QWidget;

namespace halvoren {

void takeTabChainPlace(QWidget* widget);
// From now on `widget` counts as standing where `place` stands among its siblings: a header pinned over its
// slot in a column, raised above what scrolls under it, still has its Tab stops placed (and those of parts
// built again around it) as if it stood in the column at its slot.
void standInTabChainPlace(QWidget* widget, QWidget* place);
// The controls of `holder` that take Tab one at a time, the stop moving with a selection (a rail's items, of
// which only the section shown is a stop): each of `run`, in its order, a stop now or not, stands where
// `holder` stands in its window's tree, after the stops before it and before those after it, so that the
// control that becomes the stop is already in its place. Linked by hand after the window was built, they
// would stand wherever the link put them, not where they are drawn.
void takeTabChainPlace(QWidget* holder, const QList<QWidget*>& run);

}  // namespace halvoren
