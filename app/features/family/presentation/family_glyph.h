// The family screens' symbols of the icon font, and FamilyGlyphView, one symbol drawn in the secondary colour
// (the centred messages of the family screen) or the accent (the chosen sex's check mark).
//
//   layout->addWidget(new FamilyGlyphView(FamilyGlyphs::warning, 62, box), 0, Qt::AlignHCenter);
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

namespace FamilyGlyphs {
inline constexpr char32_t child = 0xE774;    // baby
inline constexpr char32_t church = 0xE68E;   // users-three
inline constexpr char32_t warning = 0xE4E2;  // warning-circle
inline constexpr char32_t trash = 0xE4A6;
inline constexpr char32_t check = 0xE182;
}  // namespace FamilyGlyphs

class FamilyGlyphView : public QWidget {
  Q_OBJECT

 public:
  // `accent`: in the accent colour (a chosen row's check mark) instead of the secondary one.
  FamilyGlyphView(char32_t glyph, int size, QWidget* parent = nullptr, bool accent = false);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
  int size_;
  bool accent_;
};

}  // namespace halvoren
