// Glyphs of the icon font (Phosphor 2.x), named by code point, and how to paint them.
//
// Three faces are bundled: regular, fill and bold. Icons do not follow the user's text scale.
//
//   paintIcon(painter, QRectF(8, 8, 24, 24), Icons::magnifyingGlass, 24, colors(this).icon);
//   paintIcon(painter, box, Icons::check, 20, onAccent, IconStyle::bold);
//
// UI thread only (fonts).
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>

class QPainter;
class QRectF;

namespace halvoren {

enum class IconStyle { regular, fill, bold };

namespace Icons {
inline constexpr char32_t arrowsClockwise = 0xE094;
inline constexpr char32_t caretLeft = 0xE138;
inline constexpr char32_t caretRight = 0xE13A;
inline constexpr char32_t check = 0xE182;
inline constexpr char32_t checkCircle = 0xE184;
inline constexpr char32_t copy = 0xE1CA;
inline constexpr char32_t info = 0xE2CE;
inline constexpr char32_t lock = 0xE2FA;
inline constexpr char32_t magnifyingGlass = 0xE30C;
inline constexpr char32_t plus = 0xE3D4;
inline constexpr char32_t warning = 0xE4E0;
inline constexpr char32_t warningCircle = 0xE4E2;
inline constexpr char32_t wifiSlash = 0xE4F2;
inline constexpr char32_t x = 0xE4F6;
inline constexpr char32_t xCircle = 0xE4F8;
inline constexpr char32_t wrench = 0xE5D4;
// Marks that tell a state of what they stand beside (isStateMark).
inline constexpr char32_t bellSlash = 0xE0D4;
inline constexpr char32_t megaphone = 0xE324;
inline constexpr char32_t pushPin = 0xE3E2;
inline constexpr char32_t sealCheck = 0xE606;
inline constexpr char32_t star = 0xE46A;
}  // namespace Icons

// Whether the glyph tells a state of what it is painted beside, in place of words, wherever it stands: a star
// (a favourite), a bell struck through (muted), a push pin (pinned), a seal with a check (verified). Such a
// glyph is painted with the words it tells (the overload with `said`); painted without them, a ShownTextSink
// hears of a mark a reader is never told.
bool isStateMark(char32_t codePoint);

// The family name of a bundled icon face ("Phosphor", "Phosphor-Fill", "Phosphor-Bold").
QString iconFamily(IconStyle style);
QFont iconFont(double size, IconStyle style = IconStyle::regular);
QString iconText(char32_t codePoint);

// Draws the glyph centred in `box` at `size` logical pixels.
void paintIcon(QPainter& painter, const QRectF& box, char32_t codePoint, double size, const QColor& color,
               IconStyle style = IconStyle::regular);
// The same for a glyph that tells the member something in place of words (a task's status): `said` is what
// it tells, in the screen's language, and what a reader of the control it lies in must hear too. A paint
// engine that is also a ShownTextSink (the screens' accessibility check) is handed those words.
void paintIcon(QPainter& painter, const QRectF& box, char32_t codePoint, double size, const QColor& color,
               IconStyle style, const QString& said);

// A paint engine that keeps what a painting shows as words: the texts it draws, the words of the glyphs
// painted with what they tell, the state marks painted without them, and which texts are a picture of a name.
class ShownTextSink {
 public:
  virtual ~ShownTextSink() = default;
  virtual void shownAsWords(const QString& words) = 0;
  // A state mark (isStateMark) painted without the words it tells.
  virtual void shownMarkUnsaid(char32_t codePoint) = 0;
  // Between the two, the texts painted are a picture of a name (an avatar's initials), not words of their own.
  virtual void pictureOfNameBegins() = 0;
  virtual void pictureOfNameEnds() = 0;
};

// While it lives, what `painter` paints is a picture of a name, as an avatar paints its initials in place of a
// photo: a ShownTextSink takes none of it for words that a reader must hear.
class PictureOfAName {
 public:
  explicit PictureOfAName(QPainter& painter);
  ~PictureOfAName();
  PictureOfAName(const PictureOfAName&) = delete;
  PictureOfAName& operator=(const PictureOfAName&) = delete;

 private:
  ShownTextSink* sink_;
};

}  // namespace halvoren
