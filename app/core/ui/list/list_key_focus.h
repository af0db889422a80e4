// ListKeyFocus: the keyboard's row of a VirtualListView, the one row keyboard of every list. Up and Down move
// it between the rows that take it, Home and End to the first and the last of them (bringing the row into
// view; on a reversed list Up still goes to the row above, and Home and End stay the list's own: the oldest
// loaded row, asking for older ones, and the newest), Return, Enter and Space
// activate it, the context-menu key and Shift+F10 open its menu; the model hears the row it is on, and the
// list rings it and tells screen readers about it (VirtualListView::setKeyboardRow).
//
//   auto* focus = new ListKeyFocus(list, {.takesFocus = [rows](int i) { return !rows->isSpinner(i); },
//                                         .changed = [rows](const QString& key) { rows->setFocusKey(key); },
//                                         .activate = [this](const QString& key) { open(key); }});
//   focus->setKey(clickedKey);       // a click moves it too
//   focus->dropIfGone();             // after the rows changed
//
// Keys it does not use go on to the list (Page Up/Down scroll it), as do the keys it uses when held with
// Ctrl, Alt or Shift (but Shift+F10), which are the screen's own shortcuts. UI thread only. A child of the
// list; it ends with it. Every list makes one of its own as it is made (VirtualListView); a screen's own
// takes its place, so a list has one row keyboard at a time.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

namespace halvoren {

class VirtualListView;

class ListKeyFocus : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    // Whether row `index` takes the focus; every row when none.
    std::function<bool(int index)> takesFocus;
    std::function<void(const QString& key)> changed;
    std::function<void(const QString& key)> activate;
    // The context-menu key and Shift+F10 on the focus row; the keys go on to the list when none.
    std::function<void(const QString& key)> menu;
  };

  ListKeyFocus(VirtualListView* list, Hooks hooks);

  const QString& key() const { return key_; }
  void setKey(const QString& key);
  // Clears the focus when its row went away.
  void dropIfGone();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // One row on in the direction of `step`, or from the end the list starts at in that direction.
  void move(int step, bool fromEnd = false);

  VirtualListView* list_;
  Hooks hooks_;
  QString key_;
};

}  // namespace halvoren
