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
// deleted once the handler has returned. The keyboard stays where the person was: when a control of the old
// page had the focus, end() gives it to the control of the same object name on the new page (a switch that
// rebuilt its page on Space keeps the keyboard, rather than the window handing it to its first control), and
// the new page opens scrolled as the old one was. Each page takes the place of the last in the window's Tab
// chain (takeTabChainPlace), so Tab walks a page built again as it walked the page before (RebuiltPart).
// setScrolling(false) makes the next pages plain columns as tall as their content, without margins of their
// own, for a frame that scrolls and pads them itself (the form card of the sign-in layout). UI thread only.
#pragma once

#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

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
  // Scrolls the new page as far as the old one was, once its layout lets it.
  void keepScroll(int scroll);

  ScrollPageOptions options_;
  int keptScroll_ = 0;
  QWidget* content_ = nullptr;
  // The page being replaced while the keyboard is on it, until end() has given the keyboard to the new one.
  std::optional<RebuiltPart> leaving_;
  QVBoxLayout* column_ = nullptr;
  bool centred_ = false;
  bool scrolls_ = true;
};

}  // namespace halvoren
