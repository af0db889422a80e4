// The small pieces the event detail's files share: its label, its two text colours and the painted glyph of its
// cards' rows.
//
//   auto* title = event_detail::label(event.title, kTitleStyle, event_detail::primaryText(), 0);
//   row->setLeading(new event_detail::GlyphView(CalendarGlyphs::trash, 20, red));
//
// UI thread only; the widgets are owned by their parents.
#pragma once

#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/kit_label.h"

#include <QtWidgets/QWidget>

namespace halvoren::event_detail {

// A label aligned to the top left, of `maxLines` lines (0: any).
KitLabel* label(const QString& text, TextStyle style, KitLabel::ColorOf color, int maxLines = 1);

KitLabel::ColorOf primaryText();
KitLabel::ColorOf secondaryText();

// A painted glyph of a fixed box, for the rows of the cards.
class GlyphView : public QWidget {
 public:
  GlyphView(char32_t glyph, int size, KitLabel::ColorOf color);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
  int size_;
  KitLabel::ColorOf color_;
};

}  // namespace halvoren::event_detail
