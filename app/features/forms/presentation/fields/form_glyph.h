// FormGlyph: one icon of the icon font in a fixed square, in a palette colour picked when painting (so that
// it follows the theme): the leading icons of the form rows (unavailable fields, the city sheet's rows, the
// file rows). It takes no input.
//
//   row->setLeading(new FormGlyph(Icons::info, 20, [](const QWidget* w) { return kitColors(w).labelTertiary; }));
//
// UI thread only.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class FormGlyph : public QWidget {
  Q_OBJECT

 public:
  using ColorOf = std::function<QColor(const QWidget*)>;

  FormGlyph(char32_t glyph, double size, ColorOf color, QWidget* parent = nullptr);

  char32_t glyph() const { return glyph_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
  double size_;
  ColorOf color_;
};

}  // namespace halvoren
