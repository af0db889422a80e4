// CovenantBodyText: a covenant text (a campaign's introduction, an item's body) shown block by block, as
// parseCovenantBlocks splits it: the blocks one under the other across the full width, 12 pixels apart;
// paragraphs in the base style, quotations in italics in the secondary text colour behind a 3-pixel accent
// line with 12 pixels of space before the text.
//
//   auto* body = new CovenantBodyText(item.body, CovenantBodyStyle{.size = 17, .lineHeight = 22}, card);
//   body->setObjectName(u"covenant-item-body"_s);
//
// The default style is the app's body text: 15 pixels, regular, letter spacing -0.23, lines 20 pixels
// apart, in the kit palette's primary text colour; sizes follow the user's text scale. A text without blocks
// shows nothing and takes no height. UI thread only.
#pragma once

#include "app/features/giving/domain/covenant_body_text_blocks.h"

#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

struct CovenantBodyStyle {
  double size = 15;
  QFont::Weight weight = QFont::Normal;
  double letterSpacing = -0.23;
  // The distance between two lines' baselines, in logical pixels before the text scale.
  double lineHeight = 20;
};

class CovenantBodyText : public QWidget {
  Q_OBJECT

 public:
  explicit CovenantBodyText(const QString& text, std::optional<CovenantBodyStyle> style = std::nullopt,
                            QWidget* parent = nullptr);

  // The blocks shown, in order.
  const QList<CovenantTextBlock>& blocks() const { return blocks_; }

 private:
  QList<CovenantTextBlock> blocks_;
};

}  // namespace halvoren
