// PublicIcon: a glyph of an event's public page (the venue's pin, a registration's mark) at a fixed size,
// in the muted label colour.
//
//   row->addWidget(new PublicIcon(EventsGlyphs::mapPin, 18, this));
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class PublicIcon : public QWidget {
 public:
  PublicIcon(char32_t glyph, int side, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
  int side_;
};

}  // namespace halvoren
