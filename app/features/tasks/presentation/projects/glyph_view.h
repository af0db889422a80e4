// GlyphView: one icon-font glyph in a fixed square, in a colour computed at paint time (so it follows the
// theme): the current-stage mark of the move sheet, the icons of the project rows and the stage handles.
//
//   auto* mark = new GlyphView(ProjectGlyphs::check, 18, taskAccent, IconStyle::bold, this);
//
// UI thread only.
#pragma once

#include "app/core/theme/icons.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class GlyphView : public QWidget {
  Q_OBJECT

 public:
  using ColorOf = std::function<QColor(const QWidget*)>;
  GlyphView(char32_t glyph, double size, ColorOf color, IconStyle style = IconStyle::regular,
            QWidget* parent = nullptr, int box = 0);

  char32_t glyph() const { return glyph_; }
  void setGlyph(char32_t glyph);
  QSize sizeHint() const override { return minimumSize(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
  double size_;
  ColorOf color_;
  IconStyle style_;
};

}  // namespace halvoren
