// PrivacyGlyphView: one icon of the icon font, painted centred in a fixed square in a palette colour; the
// privacy, blocked-users and process-notification screens use it for check marks and bells. An empty glyph
// paints nothing but keeps its room, so that a row does not move when its mark comes and goes.
//
//   auto* mark = new PrivacyGlyphView(Icons::check, 20, [](const QWidget* w) { return colors(w).accent; });
//   mark->setStyle(IconStyle::bold);
//   mark->setGlyph(selected ? Icons::check : 0);
//
// UI thread only.
#pragma once

#include "app/core/theme/icons.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class PrivacyGlyphView : public QWidget {
  Q_OBJECT

 public:
  using ColorOf = std::function<QColor(const QWidget*)>;

  PrivacyGlyphView(char32_t glyph, double size, ColorOf color, QWidget* parent = nullptr);

  char32_t glyph() const { return glyph_; }
  void setGlyph(char32_t glyph);
  void setColor(ColorOf color);
  void setStyle(IconStyle style);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
  double size_;
  ColorOf color_;
  IconStyle style_ = IconStyle::regular;
};

}  // namespace halvoren
