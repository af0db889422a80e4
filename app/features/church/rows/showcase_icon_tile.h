// ShowcaseIconTile: a square of `size` pixels with rounded corners filled with `color`, its icon centred in
// white at 0.62 of the size. The leading tile of the showcase rows, and of the rows of other public pages.
//
//   new ShowcaseIconTile(Icons::usersThree, kitColors(this).accent, 48, 12, this);
//
// UI thread only.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

namespace halvoren {

class ShowcaseIconTile : public QWidget {
  Q_OBJECT

 public:
  ShowcaseIconTile(char32_t icon, QColor color, int size = 48, int radius = 12, QWidget* parent = nullptr);

  QSize sizeHint() const override { return QSize(size_, size_); }
  QSize minimumSizeHint() const override { return sizeHint(); }

  char32_t icon() const { return icon_; }
  QColor color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t icon_;
  QColor color_;
  int size_;
  int radius_;
};

}  // namespace halvoren
