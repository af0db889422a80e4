// HalvorenTopBar: the floating top bar of the home tabs' root screens: the scrim, the scroll-to-top tap zone
// and a 54 px row of a leading view, the centred title and a trailing view (empty 44 px squares when absent),
// with an optional bottom view under it (a search field, a segmented bar).
//
//   auto* bar = new HalvorenTopBar(u"Chats"_s, this);
//   bar->setTrailing(new GlassIconButton(Icons::magnifyingGlass, u"Search"_s));
//   bar->setBottom(folderBar);
//
// A view that changes its size hint later (a button of the leading view shown once its data arrives) is laid
// out again. UI thread only. Owns the views it is given.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class ScrollToTopTapZone;

class HalvorenTopBar : public QWidget {
  Q_OBJECT

 public:
  explicit HalvorenTopBar(QString title, QWidget* parent = nullptr);

  void setSubtitle(std::optional<QString> subtitle);
  const std::optional<QString>& subtitle() const { return subtitle_; }
  void setLeading(QWidget* leading);
  void setTrailing(QWidget* trailing);
  void setBottom(QWidget* bottom);
  void setScrimColor(std::optional<QColor> color);

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void adopt(QWidget*& slot, QWidget* widget);
  void relayout();

  QString title_;
  std::optional<QString> subtitle_;
  std::optional<QColor> scrim_;
  ScrollToTopTapZone* tapZone_;
  QWidget* leading_ = nullptr;
  QWidget* trailing_ = nullptr;
  QWidget* bottom_ = nullptr;
};

}  // namespace halvoren
