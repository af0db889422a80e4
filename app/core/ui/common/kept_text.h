// KeptText: a text drawn by the kit's rules (wrapped at words, at most maxLines, the last line cut with "…"),
// laid out once and drawn again from that layout while its text, font, box width and options stay the same:
// a scroll step or a repaint shapes none of it again. drawText (kit_painting.h) is a KeptText used once; a
// bubble's sender, quote or meta runs and a KitLabel keep one.
//
//   KeptText sender;                                    // a member of the row
//   sender.draw(painter, box, name, font, color, {.maxLines = 1, .wrap = false});
//   const double h = sender.height(name, font, width);  // the same as textHeight, from the same layout
//
// UI thread only (fonts).
#pragma once

#include "app/core/ui/common/kit_painting.h"

#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QTextLayout>

#include <memory>

class QPainter;

namespace halvoren {

class KeptText {
 public:
  KeptText() = default;
  // A copy starts without a layout: it is laid out again when first drawn.
  KeptText(const KeptText&) {}
  KeptText& operator=(const KeptText&) {
    layout_.reset();
    return *this;
  }
  KeptText(KeptText&&) = default;
  KeptText& operator=(KeptText&&) = default;

  // Draws `text` in `box` and returns the height of its lines, as drawText does.
  double draw(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
              const QColor& color, TextOptions options = {});
  // The height `text` takes in `width`, as textHeight gives it.
  double height(const QString& text, const QFont& font, double width, TextOptions options = {});

 private:
  void layOut(const QString& text, const QFont& font, double width, const TextOptions& options);

  QString text_;
  QFont font_;
  double width_ = -1;
  TextOptions options_;
  std::unique_ptr<QTextLayout> layout_;
  double height_ = 0;
};

}  // namespace halvoren
