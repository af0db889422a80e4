// ListSearchBackHandler: closes an open in-list search on the back action before navigation sees it.
//
// It wraps the list screen; the navigator that owns the screen offers it each back action through
// handleBack() before popping. Without a navigator nothing calls it, so the wrapper changes nothing (a list
// inside a plain sheet).
//
//   auto* screen = new ListSearchBackHandler(&search_, content, this);
//   if (!screen->handleBack()) navigator.pop();        // what the navigator does on back
//
// UI thread only; owns the child; the controller must outlive it.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class ListSearchController;

class ListSearchBackHandler : public QWidget {
  Q_OBJECT

 public:
  ListSearchBackHandler(ListSearchController* controller, QWidget* child, QWidget* parent = nullptr);

  // True when the back action closed the search (and must go no further); false when navigation should go
  // back.
  bool handleBack();

  // The back handler around `widget` (itself or its nearest ancestor), or null.
  static ListSearchBackHandler* maybeOf(QWidget* widget);

  QWidget* child() const { return child_; }
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  ListSearchController* controller_;
  QWidget* child_;
};

}  // namespace halvoren
