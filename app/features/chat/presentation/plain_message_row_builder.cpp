#include "app/features/chat/presentation/plain_message_row_builder.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/line_breaks.h"

#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

#include <cmath>

namespace halvoren {

namespace {

constexpr double kBubbleShare = 0.75;
constexpr double kBubblePadding = 10;
constexpr double kBubbleRadius = 16;
constexpr double kLineGap = 2;
constexpr double kSeparatorMargin = 8;
constexpr double kPillPaddingX = 12;
constexpr double kPillPaddingY = 4;
constexpr double kDividerRadius = 20;
constexpr double kFooterHeight = 20 + 2 * 12;

QString rowText(const ChatMessage& message) {
  if (const auto* text = std::get_if<TextContent>(&message.content)) return text->text;
  return copyText(message.content).value_or(previewText(message.content));
}

// A message: sender name, wrapped text and time in a rounded box; the text selectable.
class PlainMessageRow : public ListRowElement {
 public:
  PlainMessageRow(MessageDisplayItem item, std::shared_ptr<const ChatListLabels> labels)
      : message_(item.message ? *item.message : ChatMessage()),
        item_(std::move(item)),
        labels_(std::move(labels)),
        text_(layoutLineBreaks(rowText(message_))) {
    item_.message = &message_;
  }

  double measure(double width, const QWidget* view) override {
    layOut(width, view);
    return item_.topGap + height_;
  }

  void paint(QPainter& painter, const ListRowPaint& row) override {
    layOut(row.rect.width(), row.view);
    const auto palette = colors(row.view);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = bubbleBox(row.rect);
    painter.fillPath(roundedRect(box, kBubbleRadius),
                     message_.isMine ? withOpacity(palette.accent, 0.16) : palette.surface);
    QPointF at = box.topLeft() + QPointF(kBubblePadding, kBubblePadding);
    if (item_.showSenderName) {
      drawText(painter, QRectF(at, QSizeF(textWidth_, nameHeight_)), senderName(),
               kitFont(row.view, TextStyles::footnoteMedium), palette.accent);
      at.ry() += nameHeight_ + kLineGap;
    }
    painter.setPen(palette.textPrimary);
    QList<QTextLayout::FormatRange> selections;
    if (row.selection) {
      QTextLayout::FormatRange range;
      range.start = row.selection->first;
      range.length = row.selection->second - row.selection->first;
      range.format.setBackground(withOpacity(palette.accent, 0.3));
      selections.append(range);
    }
    layout_.draw(&painter, at, selections);
    textOrigin_ = at - row.rect.topLeft();
    drawText(painter,
             QRectF(box.left(), box.bottom() - kBubblePadding - timeHeight_, box.width() - kBubblePadding,
                    timeHeight_),
             time(), kitFont(row.view, TextStyles::caption), palette.textSecondary,
             {.maxLines = 1, .alignment = Qt::AlignRight | Qt::AlignTop});
  }

  QString hitTest(QPointF pos, double width, const QWidget* view) override {
    layOut(width, view);
    if (item_.showSenderName && pos.y() < item_.topGap + kBubblePadding + nameHeight_)
      return QStringLiteral("sender");
    return {};
  }

  QString selectableText() const override { return text_; }

  int textPositionAt(QPointF pos, double width, const QWidget* view) override {
    layOut(width, view);
    const QPointF local = pos - textOrigin_;
    if (local.y() < 0) return 0;
    for (int i = 0; i < layout_.lineCount(); ++i) {
      const QTextLine line = layout_.lineAt(i);
      if (local.y() < line.y() + line.height()) return line.xToCursor(local.x());
    }
    return int(text_.size());
  }

 private:
  void layOut(double width, const QWidget* view) {
    if (width == laidOutWidth_) return;
    laidOutWidth_ = width;
    const QFont body = kitFont(view, TextStyles::body);
    const QFont caption = kitFont(view, TextStyles::caption);
    nameHeight_ =
        item_.showSenderName ? textHeight(senderName(), kitFont(view, TextStyles::footnoteMedium), 1e6) : 0;
    timeHeight_ = textHeight(time(), caption, 1e6);
    textWidth_ = std::max(1.0, width * kBubbleShare - 2 * kBubblePadding);
    layout_.setText(text_);
    layout_.setFont(body);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setTextOption(option);
    layout_.beginLayout();
    double y = 0;
    double widest = 0;
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
      line.setLineWidth(textWidth_);
      line.setPosition(QPointF(0, y));
      y += line.height();
      widest = std::max(widest, line.naturalTextWidth());
    }
    layout_.endLayout();
    bubbleWidth_ = std::min(
        width * kBubbleShare,
        std::max({widest, textWidth(time(), caption), textWidth(senderName(), body)}) + 2 * kBubblePadding);
    height_ = 2 * kBubblePadding + (item_.showSenderName ? nameHeight_ + kLineGap : 0) + std::ceil(y) +
              kLineGap + timeHeight_;
    textOrigin_ = QPointF(
        kBubblePadding, item_.topGap + kBubblePadding + (item_.showSenderName ? nameHeight_ + kLineGap : 0));
    if (message_.isMine) textOrigin_.rx() += width - bubbleWidth_;
  }

  QRectF bubbleBox(const QRectF& rect) const {
    const double left = message_.isMine ? rect.right() - bubbleWidth_ : rect.left();
    return QRectF(left, rect.top() + item_.topGap, bubbleWidth_, height_);
  }

  QString senderName() const { return message_.senderName.value_or(QString()); }
  QString time() const { return labels_->timeLabel(message_.sentAt.toLocal().toQDateTime()); }

  ChatMessage message_;  // the row's own copy: the item's list may go before the row
  MessageDisplayItem item_;
  std::shared_ptr<const ChatListLabels> labels_;
  QString text_;
  QTextLayout layout_;
  double laidOutWidth_ = -1;
  double textWidth_ = 0;
  double bubbleWidth_ = 0;
  double nameHeight_ = 0;
  double timeHeight_ = 0;
  double height_ = 0;
  QPointF textOrigin_;
};

// A day separator: the label in a centred pill, 8 pixels of space above and below.
class DaySeparatorRow : public ListRowElement {
 public:
  explicit DaySeparatorRow(QString label) : label_(std::move(label)) {}

  double measure(double, const QWidget* view) override {
    return 2 * kSeparatorMargin + 2 * kPillPaddingY +
           textHeight(label_, kitFont(view, TextStyles::footnoteMedium), 1e6);
  }

  void paint(QPainter& painter, const ListRowPaint& row) override {
    const QFont font = kitFont(row.view, TextStyles::footnoteMedium);
    const double width = textWidth(label_, font) + 2 * kPillPaddingX;
    const QRectF pill(row.rect.center().x() - width / 2, row.rect.top() + kSeparatorMargin, width,
                      row.rect.height() - 2 * kSeparatorMargin);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(pillPath(pill), withOpacity(colors(row.view).surface, 0.85));
    drawText(painter, pill.adjusted(0, kPillPaddingY, 0, 0), label_, font, colors(row.view).textPrimary,
             {.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop});
  }

 private:
  QString label_;
};

// The unread divider: a full-width band with the label, 8 pixels of space above and below.
class UnreadDividerRow : public ListRowElement {
 public:
  explicit UnreadDividerRow(QString label) : label_(std::move(label)) {}

  double measure(double, const QWidget* view) override {
    return 2 * kSeparatorMargin + 2 * kPillPaddingY +
           textHeight(label_, kitFont(view, TextStyles::footnoteMedium), 1e6);
  }

  void paint(QPainter& painter, const ListRowPaint& row) override {
    const QRectF band = row.rect.adjusted(0, kSeparatorMargin, 0, -kSeparatorMargin);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedRect(band, kDividerRadius), kitColors(row.view).fillMuted);
    drawText(painter, band.adjusted(0, kPillPaddingY, 0, 0), label_,
             kitFont(row.view, TextStyles::footnoteMedium), colors(row.view).textSecondary,
             {.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop});
  }

 private:
  QString label_;
};

// The loading footer while an older page is fetched: a ring of 20 with 12 pixels above and below.
class LoadingFooterRow : public ListRowElement {
 public:
  double measure(double, const QWidget*) override { return kFooterHeight; }
  void paint(QPainter& painter, const ListRowPaint& row) override {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors(row.view).textSecondary, 2));
    const QRectF ring(row.rect.center().x() - 9, row.rect.center().y() - 9, 18, 18);
    painter.drawArc(ring, 90 * 16, -270 * 16);
  }
};

}  // namespace

std::unique_ptr<ListRowElement> PlainMessageRowBuilder::build(const MessageDisplayItem& item,
                                                              const MessageRowContext& context,
                                                              const MessageRowState&) {
  switch (item.kind) {
    case MessageDisplayItem::Kind::message:
      return std::make_unique<PlainMessageRow>(item, context.labels);
    case MessageDisplayItem::Kind::day:
      return std::make_unique<DaySeparatorRow>(item.dayLabel);
    case MessageDisplayItem::Kind::unreadDivider:
      return std::make_unique<UnreadDividerRow>(context.labels->unreadMessages);
    case MessageDisplayItem::Kind::loadingFooter:
      return std::make_unique<LoadingFooterRow>();
  }
  return nullptr;
}

QString PlainMessageRowBuilder::selectableText(const MessageDisplayItem& item,
                                               const MessageRowContext&) const {
  return item.kind == MessageDisplayItem::Kind::message && item.message ? rowText(*item.message) : QString();
}

}  // namespace halvoren
