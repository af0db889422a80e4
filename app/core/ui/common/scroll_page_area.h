// ScrollPageArea: the kit's scroll area under a screen's page (makeTransparentScrollArea), and of a strip
// that scrolls sideways. It is a Tab stop only while its page holds no control that takes the keyboard: a
// page of fields or buttons scrolls to whichever of them has the focus (also when Tab comes to it from
// outside the area), so stopping on the area first would be a silent, nameless stop; nor is it while its
// page shows nothing. A page to read only (a text, a card of details) keeps the area as its stop, so the
// arrow and page keys scroll it, and the area is read as a pane named by its screen's title, else (in no
// named screen) by the page's first text when that is a title (never a paragraph), unless it has a name of
// its own. An area that is no stop has no name: the screen, dialog or alert around it already says its
// title, and a section's caption read as the pane's name would be said before every control of the page.
// An owner that sets the area's focus policy itself keeps it.
//
//   auto* area = new ScrollPageArea(parent);
//   setScrollPageWidget(area, page);   // the stop follows what the page shows as it changes
//
// UI thread only.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QScrollArea>

namespace halvoren {

// Keeps the control the keyboard moves to in view: when the focus lands on a widget under `within` (the
// area's page at that moment when null), `area` scrolls to show it with `margins` around it. The focus that a
// press gives moves nothing: a control clicked near the area's edge would leave the pointer between press and
// release, and the click would be lost. Lasts as long as the area.
void followKeyboardFocus(QScrollArea* area, QPoint margins = {50, 50}, const QWidget* within = nullptr);

class ScrollPageArea : public QScrollArea {
  Q_OBJECT

 public:
  explicit ScrollPageArea(QWidget* parent = nullptr);

  // The name a reader hears on the area: its accessible name, else none while it is no stop, else the name
  // of the screen it lies in, else the title the page shows first.
  QString readName() const;
  // Whether the page shows a control that Tab reaches (the area is then no stop of its own).
  bool pageTakesTheKeyboard() const;
  // Whether the page shows anything at all (an empty page is no stop either).
  bool pageShowsAnything() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void watchPage();
  void refreshLater();
  void refresh();

  QPointer<QWidget> watched_;
  bool refreshQueued_ = false;
  Qt::FocusPolicy managedPolicy_ = Qt::StrongFocus;  // what refresh() set last
};

}  // namespace halvoren
