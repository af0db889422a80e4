// The meta row of a bubble: the read count (channels and groups), the edited mark, the time and, on outgoing
// bubbles, the delivery ticks; and the shared cache of meta text widths that reserving room for it reads.
//
//   BubbleMetaRow meta{.time = u"09:05"_s, .editedLabel = labels.edited, .edited = true, .outgoing = true,
//                      .status = MessageDeliveryStatus::read};
//   const double reserve = meta.width(view);               // the room kept on the text's last line
//   meta.paint(painter, {right - reserve, baseline}, view, MetaRowColors::resolve(accent, fill));
//
// UI thread only: the width cache is shared by every bubble, holds at most 512 texts and is emptied whole
// when it is full.
#pragma once

#include "app/core/ui/common/kept_text.h"
#include "app/features/chat/domain/chat_message.h"
#include "app/features/chat/presentation/bubble_ink.h"
#include "app/features/chat/presentation/chat_bubble_colors.h"

#include <QtCore/QString>

#include <array>
#include <optional>

class QPainter;
class QWidget;

namespace halvoren {

// The width of `text` in the meta style (11 px regular) at `scale`, kept for the next ask: at most kCapacity
// widths, none kept over a change of the application's fonts. Likewise the line height of the meta font.
class MetaMeasure {
 public:
  static double width(const QString& text, double scale);
  static double lineHeight(const QFont& font);
  static int cacheSize();
  static void clearCache();
  static constexpr int kCapacity = 512;
};

struct BubbleMetaRow {
  QString time;
  QString editedLabel;
  bool edited = false;
  bool outgoing = false;
  bool failed = false;
  MessageDeliveryStatus status = MessageDeliveryStatus::sent;
  std::optional<qint64> readCount;

  double width(const QWidget* view) const;
  double height(const QWidget* view) const;
  // Draws the row with its top-left corner at `topLeft`.
  void paint(QPainter& painter, QPointF topLeft, const QWidget* view, const MetaRowColors& colors) const;
  void paint(QPainter& painter, QPointF topLeft, const BubbleInk& ink, const MetaRowColors& colors) const;

  // The read count, the edited mark and the time, each laid out when first painted.
  mutable std::array<KeptText, 3> texts = {};
};

// The delivery glyph: a clock while sending, one tick when sent, two when read, an alert when failed (always
// in the danger colour).
void paintStatusTicks(QPainter& painter, const QRectF& box, MessageDeliveryStatus status, const QColor& color,
                      const QColor& readColor, const QColor& danger);

}  // namespace halvoren
