// RebuiltScrollPage: the body of a screen that builds its whole page again for each view it shows (a
// spinner, a message with a button, a form): begin() drops the page on show and starts an empty scroll page
// whose column is centred at most `maxWidth` wide; the screen fills the column and calls end(). A centred
// view sits a third of the way down (one stretch above it, two below); any other starts at the top.
//
//   body_ = new RebuiltScrollPage({.maxWidth = 520, .margins = {16, 16, 16, 24}, .spacing = 12}, this);
//   const ScrollPage page = body_->begin(/*centred=*/true);
//   page.layout->addWidget(new Spinner(page.column), 0, Qt::AlignHCenter);
//   body_->end();
//
// begin() may run inside a handler of a widget on the old page: that page leaves the screen at once and is
// deleted once the handler has returned. setScrolling(false) makes the next pages plain columns as tall as
// their content, without margins of their own, for a frame that scrolls and pads them itself (the form card
// of the sign-in layout). UI thread only.
#pragma once

#include "app/core/ui/common/scroll_page.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class RebuiltScrollPage : public QWidget {
  Q_OBJECT

 public:
  RebuiltScrollPage(ScrollPageOptions options, QWidget* parent);

  ScrollPage begin(bool centred);
  void end();
  // From the next begin() on.
  void setScrolling(bool scrolls) { scrolls_ = scrolls; }
  bool scrolls() const { return scrolls_; }

 private:
  ScrollPageOptions options_;
  QWidget* content_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  bool centred_ = false;
  bool scrolls_ = true;
};

}  // namespace halvoren
