#include "app/features/giving/presentation/covenant_body_text.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/accessible_control.h"

#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kCovenantBlockGap = 12;
constexpr double kCovenantQuoteBar = 3;
constexpr double kCovenantQuoteGap = 12;

// One block: wrapped lines at the style's line height; a quotation behind its accent line. Read as a text,
// as a label is, so that a reader's review of the screen says it.
class CovenantBlockView : public QWidget, public AccessibleControl {
 public:
  CovenantBlockView(CovenantTextBlock block, CovenantBodyStyle style, QWidget* parent)
      : QWidget(parent), block_(std::move(block)), style_(style) {
    installKitAccessibility();
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

  QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
  QString accessibleText() const override { return block_.text; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    return static_cast<int>(std::ceil(layoutLines(nullptr, width)));
  }
  QSize sizeHint() const override {
    const int width = 320;
    return {width, heightForWidth(width)};
  }
  QSize minimumSizeHint() const override { return {0, heightForWidth(width() > 0 ? width() : 320)}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (block_.isQuote) {
      painter.fillRect(QRectF(0, 0, kCovenantQuoteBar, height()), colors(this).accent);
      painter.setPen(kitColors(this).labelSecondary);
    } else {
      painter.setPen(kitColors(this).labelPrimary);
    }
    layoutLines(&painter, width());
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateGeometry();
    QWidget::changeEvent(event);
  }

 private:
  QFont font() const {
    QFont font = kitFont(this, TextStyle{style_.size, style_.weight, style_.letterSpacing});
    font.setItalic(block_.isQuote);
    return font;
  }
  double textLeft() const { return block_.isQuote ? kCovenantQuoteBar + kCovenantQuoteGap : 0; }

  // Lays the text out in `width` and draws it when a painter is given; gives the height taken.
  double layoutLines(QPainter* painter, int width) const {
    const QFont f = font();
    // The user's text scale, as kitFont applied it to the size.
    const double scale = style_.size > 0 ? f.pixelSize() / style_.size : 1.0;
    const double lineHeight = style_.lineHeight * scale;
    const double textWidth = std::max(1.0, width - textLeft());
    double height = 0;
    for (const QString& paragraph : block_.text.split(u'\n')) {
      QTextLayout layout(paragraph.isEmpty() ? u" "_s : paragraph, f);
      QTextOption option;
      option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
      layout.setTextOption(option);
      layout.beginLayout();
      while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(textWidth);
        // Centre the font's own line box in the style's line height.
        const double leading = (lineHeight - line.height()) / 2;
        line.setPosition(QPointF(textLeft(), height + leading));
        height += lineHeight;
      }
      layout.endLayout();
      if (painter && !paragraph.isEmpty()) layout.draw(painter, QPointF(0, 0));
    }
    return height;
  }

  CovenantTextBlock block_;
  CovenantBodyStyle style_;
};

}  // namespace

CovenantBodyText::CovenantBodyText(const QString& text, std::optional<CovenantBodyStyle> style,
                                   QWidget* parent)
    : QWidget(parent), blocks_(parseCovenantBlocks(text)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kCovenantBlockGap);
  const CovenantBodyStyle base = style.value_or(CovenantBodyStyle{});
  for (const CovenantTextBlock& block : blocks_) layout->addWidget(new CovenantBlockView(block, base, this));
  if (blocks_.isEmpty()) setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

}  // namespace halvoren
