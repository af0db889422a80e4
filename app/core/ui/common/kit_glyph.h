// KitGlyph: one glyph of the icon font, centred in a square box in the tertiary label colour: the large glyph
// above a notice or a centred message.
//
//   column->addWidget(new KitGlyph(Icons::info, 48, this), 0, Qt::AlignHCenter);        // a 48 px box
//   column->addWidget(new KitGlyph(Icons::info, 48, this, 56), 0, Qt::AlignHCenter);    // 4 px around
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class KitGlyph : public QWidget {
 public:
  // The box is `side` square, `size` when 0.
  KitGlyph(char32_t glyph, int size, QWidget* parent = nullptr, int side = 0);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
  int size_;
};

}  // namespace halvoren
