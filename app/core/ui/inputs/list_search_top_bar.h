// ListSearchTopBar: the top bar of a list screen with in-list search. While the search is closed it shows the
// screen's own bar unchanged; while open, a scrim over the bar's area with the active search field (bound to
// the controller's text and focus) and a cancel action that closes the search.
//
//   auto* bar = new ListSearchTopBar(&search_, ChatTabStrings::of(this).chatTabSearchHint(),
//                                    CalendarSyncStrings::of(this).calendarSyncCancel(), idleBar, this);
//
// Keys: "list-search-cancel" (the cancel action), "list-search-clear" (the clear glyph), "list-search-field"
// (the active field). The field asks for focus after its first frame each time the search opens. The window's
// Ctrl+F opens the search of the screen the bar is made in (its parent; screen_find.h). From the field, Down
// moves the keyboard into the results (the controller's scroll controller: its first control, or the list's
// first row) and Return opens the first result, as that result's own Return would; a typed query is never a
// dead end for the keyboard.
// UI thread only; owns the idle bar; the controller must outlive the bar.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class InputGlyphButton;
class KitTextButton;
class KitTextInput;
class ListSearchController;
class TopBarScrim;

class ListSearchTopBar : public QWidget {
  Q_OBJECT

 public:
  ListSearchTopBar(ListSearchController* controller, QString hint, QString cancelLabel, QWidget* idleBar,
                   QWidget* parent = nullptr);

  void setScrimColor(std::optional<QColor> color);
  // The active field's hint, for a list whose sections search different things.
  void setHint(QString hint);

  QWidget* idleBar() const { return idleBar_; }
  KitTextInput* input() const { return input_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Gives the keyboard to the first result; whether there was one.
  bool enterResults();
  void sync();
  void layoutChildren();

  ListSearchController* controller_;
  QWidget* idleBar_;
  TopBarScrim* scrim_;
  QWidget* field_;
  KitTextInput* input_;
  InputGlyphButton* clear_;
  KitTextButton* cancel_;
  bool wasActive_ = false;
};

}  // namespace halvoren
