// MenuKeys: the keyboard of a menu (an action sheet's rows, a message's action panel, a menu at the pointer):
// Down and Up move to the next and previous row, wrapping round, Home and End to the first and last; the row
// that has the focus shows the kit's focus ring, Return, Enter and Space choose it (TapTarget), Escape closes
// the menu (ModalRoute).
//
//   auto* keys = new MenuKeys(panel);       // the rows: the panel's TapTarget descendants, top to bottom
//   keys->focusOnOpen();                    // after the menu is shown
//
// Opened from the keyboard, the menu starts on its first row; opened by the pointer, no row has the focus
// until the first arrow key picks the first (or, with Up and End, the last) row. UI thread only; a child of
// the menu, it ends with it.
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

class QWidget;

namespace halvoren {

class TapTarget;

class MenuKeys : public QObject {
  Q_OBJECT

 public:
  explicit MenuKeys(QWidget* menu);

  // The menu's rows that take a choice now, in display order.
  QList<TapTarget*> rows() const;
  void focusOnOpen();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch();
  void moveTo(int index);

  QWidget* menu_;
};

}  // namespace halvoren
