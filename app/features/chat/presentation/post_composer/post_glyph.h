// PostGlyph: one glyph of the icon font in a square box, in the secondary label colour (or the accent), as
// the post composer's chips, rows and poll lines show them.
//
//   auto* clip = new PostGlyph(composer_glyphs::attach, 22, this);
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class PostGlyph : public QWidget {
  Q_OBJECT

 public:
  PostGlyph(char32_t glyph, int size, QWidget* parent = nullptr, bool accent = false);

  QSize sizeHint() const override { return minimumSize(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
  bool accent_;
};

}  // namespace halvoren
