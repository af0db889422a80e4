// SongSetPager: the set viewer's floating page control: previous and next arrows around either one dot per
// page or, when the dots do not fit the width, "current / total". SongSetSwipeHint: the pill that tells a
// newcomer to swipe on to the next song. Both are stateless: the viewer says what they show and what the
// arrows do.
//
//   pager->setPages(index, count, index > 0 ? previous : nullptr, index + 1 < count ? next : nullptr);
//   SongSetPager::dotsThatFit(360);   // 25
//
// An arrow without its callback is dimmed and inert. Keys: "song-set-pager-prev", "song-set-pager-next",
// "song-set-pager-count", "song-set-dot-<index>-on|off". UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class KitLabel;

class SongSetPagerArrow : public TapTarget {
  Q_OBJECT

 public:
  SongSetPagerArrow(QString key, char32_t glyph, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {44, 44}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
};

class SongSetPager : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kArrowSize = 44;
  static constexpr double kMiddleSpacing = 8;
  static constexpr double kDotSize = 6;
  static constexpr double kDotSpacing = 2;

  explicit SongSetPager(QWidget* parent = nullptr);

  // How many dots fit between the arrows in `width`; 0 for no room or an unbounded width.
  static int dotsThatFit(double width);

  void setPages(int index, int count, std::function<void()> onPrevious, std::function<void()> onNext);
  int index() const { return index_; }
  int count() const { return count_; }
  // Dots when the count fits `width()`, else the count text.
  bool showsDots() const;
  QString countText() const;

  // The pill's width for the current pages in a box `available` wide.
  int pillWidth(int available) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();
  void place();

  int index_ = 0;
  int count_ = 0;
  SongSetPagerArrow* previous_ = nullptr;
  SongSetPagerArrow* next_ = nullptr;
  KitLabel* countLabel_ = nullptr;
  QList<QWidget*> dots_;
};

class SongSetSwipeHint : public QWidget {
  Q_OBJECT

 public:
  explicit SongSetSwipeHint(QWidget* parent = nullptr);
  QString text() const;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace halvoren
