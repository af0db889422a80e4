// VisitGlyphView: one glyph of the icon font in a square, in a palette colour: the leading icon of the visit
// and course pages' rows.
//
//   row->setLeading(new VisitGlyphView(visitStepIcon(step.icon), [](const QWidget* w) { return colors(w).accent; }));
//
// UI thread only.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class VisitGlyphView : public QWidget {
  Q_OBJECT

 public:
  using ColorOf = std::function<QColor(const QWidget*)>;

  VisitGlyphView(char32_t glyph, ColorOf color, int size = 24, QWidget* parent = nullptr);

  char32_t glyph() const { return glyph_; }
  QSize sizeHint() const override { return QSize(size_, size_); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
  ColorOf color_;
  int size_;
};

}  // namespace halvoren
