// ShowcaseIconTile: a square of `size` pixels with rounded corners filled with `color` (without one, the app's
// accent of the current theme), its icon centred in white at 0.62 of the size. The leading tile of the
// showcase rows, and of the rows of other public pages.
//
//   new ShowcaseIconTile(ShowcaseGlyphs::usersThree, std::nullopt, 48, 12, this);   // accent
//   new ShowcaseIconTile(ShowcaseGlyphs::heart, kitColors(this).pink, 30, 8, this);
//
// UI thread only.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class ShowcaseIconTile : public QWidget {
  Q_OBJECT

 public:
  ShowcaseIconTile(char32_t icon, std::optional<QColor> color = std::nullopt, int size = 48, int radius = 12,
                   QWidget* parent = nullptr);

  QSize sizeHint() const override { return QSize(size_, size_); }
  QSize minimumSizeHint() const override { return sizeHint(); }

  char32_t icon() const { return icon_; }
  const std::optional<QColor>& color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t icon_;
  std::optional<QColor> color_;
  int size_;
  int radius_;
};

}  // namespace halvoren
