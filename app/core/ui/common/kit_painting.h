// Painting helpers shared by the kit controls: soft shadows, pill and rounded shapes, wrapped and elided
// text.
//
//   QPainter p(this);
//   p.setRenderHint(QPainter::Antialiasing);
//   const auto shape = roundedRect(rect(), 16);
//   paintShadow(p, shape, withOpacity(Qt::black, 0.16), {0, 6}, 16);
//   p.fillPath(shape, colors.surfaceAlt);
//   drawText(p, textBox, message, kitFont(this, TextStyles::footnote), tone, {.maxLines = 2});
//
// UI thread only.
#pragma once

#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPainterPath>

#include "app/core/theme/text_styles.h"

class QPainter;
class QTextLayout;

namespace halvoren {

QPainterPath roundedRect(const QRectF& box, double radius);
// Fully rounded ends (radius = half the shorter side).
QPainterPath pillPath(const QRectF& box);

// The QPixmapCache key of a pixmap of `kind` ("halvoren-shadow") whose pixels depend on exactly what `hash`
// hashes (qHashMulti of them): cheap enough for a piece that asks for its pixmap at every frame.
QString pixmapCacheKey(QStringView kind, size_t hash);

// A blurred shadow of `shape`, moved by `offset`; `blur` is the blur radius in logical pixels (the design
// tools' "blur"). Shadows are cached per shape size, so repainting is cheap.
void paintShadow(QPainter& painter, const QPainterPath& shape, const QColor& color, QPointF offset,
                 double blur);

struct TextOptions {
  int maxLines = 1;  // 0: unlimited
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
  bool wrap = true;
};

// Lays `text` out in `box` (wrapping at word boundaries, at most maxLines, the last line cut with "…") and
// draws it. Returns the height used.
double drawText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                const QColor& color, TextOptions options = {});
// Lays out the text of `layout` in lines within `width` by the same rules and gives the text as shown (the
// last allowed line cut with "…" when more would follow). For painters that keep a layout between paints.
QString layOutTextLines(QTextLayout& layout, double width, const TextOptions& options, const QFont& font);
// The height `text` takes in `width` with the same rules.
double textHeight(const QString& text, const QFont& font, double width, TextOptions options = {});
// The width of one unwrapped line of `text`.
double textWidth(const QString& text, const QFont& font);

// What someone else wrote, standing as a text of its own on a tile, a card or a row: a group's or a song's
// name, a person's name, a task's title. Its controls would turn it and whatever is drawn after it in the
// same layout, its breaks would start a line that reads as the client's own, and an object character would
// measure it apart from how it draws; so it is drawn as a received run (app/l10n/received_text.h). A title
// the client composed itself, which may hold such runs already, goes to drawText as it is.
double drawReceivedText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                        const QColor& color, TextOptions options = {});
// `text`, someone else's words, as the received run drawReceivedText draws, cut with "…" to one line of
// `width`: for a tile that places marks after the name it draws.
QString elidedReceivedRun(const QString& text, const QFont& font, double width);

}  // namespace halvoren
