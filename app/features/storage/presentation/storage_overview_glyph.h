// StorageGlyph: one icon of the icon font in a fixed square, in a colour of the palette chosen when painted
// (so it follows the theme), and the glyphs of the storage screens.
//
//   auto* icon = new StorageGlyph(StorageGlyphs::video, 22, [](const QWidget* w) { return colors(w).accent; });
//
// UI thread only.
#pragma once

#include "app/core/theme/icons.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

namespace StorageGlyphs {
inline constexpr char32_t database = 0xE1DE;
inline constexpr char32_t image = 0xE2CA;
inline constexpr char32_t video = 0xE4DA;
inline constexpr char32_t microphone = 0xE326;
inline constexpr char32_t fileText = 0xE23A;
inline constexpr char32_t file = 0xE230;
inline constexpr char32_t broom = 0xEC54;
inline constexpr char32_t download = 0xE20C;
inline constexpr char32_t check = 0xE182;
}  // namespace StorageGlyphs

// The icon of a kind group ("IMAGE", …); the generic file for any other.
char32_t storageKindGlyph(const QString& kindGroup);

class StorageGlyph : public QWidget {
 public:
  using ColorOf = std::function<QColor(const QWidget*)>;

  StorageGlyph(char32_t glyph, int size, ColorOf color, QWidget* parent = nullptr,
               IconStyle style = IconStyle::regular);
  char32_t glyph() const { return glyph_; }
  QSize sizeHint() const override { return QSize(size_, size_); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
  int size_;
  ColorOf color_;
  IconStyle style_;
};

}  // namespace halvoren
