// HalvorenAppBar: the floating top bar of pushed screens: the scrim in the page's background colour, the
// scroll-to-top tap zone, and an AuthTopBar with the back button, title and end actions.
//
//   auto* bar = new HalvorenAppBar(this);
//   bar->topBar()->setTitle(u"Members"_s);
//   bar->topBar()->setOnBack([this] { router.pop(); });
//
// UI thread only. Lays itself over the top of the screen; content may scroll under it.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class AuthTopBar;
class ScrollToTopTapZone;
class TopBarScrim;

class HalvorenAppBar : public QWidget {
  Q_OBJECT

 public:
  explicit HalvorenAppBar(QWidget* parent = nullptr);

  AuthTopBar* topBar() const { return bar_; }
  // The scrim colour; default: the page background of the theme in force.
  void setBackgroundColor(std::optional<QColor> color);

  QSize sizeHint() const override { return QSize(375, 54); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QColor> background_;
  ScrollToTopTapZone* tapZone_;
  AuthTopBar* bar_;
};

}  // namespace halvoren
