// MessageBubbleRow: the painted row of one message in the message list — the bubble on the sender's side with
// its quote, sender and forwarded headers, the body of its content kind, reaction pills, the meta row (time,
// edited mark, ticks, read count) and a channel post's comments footer; the avatar gutter in groups; a system
// notice as a centred pill. Laid out once per width; what lies under a point is named by hitTest:
//
//   "link:<url>", "mention:<handle>", "sender", "avatar", "reply-quote", "forwarded-header",
//   "reaction:<emoji>", "comments", "retry" (a failed own message), "unsupported", "file", "contact",
//   "voice-play-badge", "media:<index>", "poll-option:<id>", "poll-vote", "poll-results", "bubble",
//   "system-pill"
//
//   MessageBubbleRow row(item, inputs);
//   row.measure(width, view);
//   row.hitTest(pos, width, view);   // "mention:anna"
//
// UI thread only.
#pragma once

#include "app/core/ui/list/list_row_element.h"
#include "app/features/chat/presentation/bubble_body.h"
#include "app/features/chat/presentation/bubble_meta_row.h"
#include "app/features/chat/presentation/bubble_width.h"
#include "app/features/chat/presentation/message_display_item.h"
#include "app/features/chat/presentation/message_text_spans.h"

#include <QtCore/QRectF>
#include <QtGui/QPainterPath>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

struct MessageBubbleInputs {
  std::shared_ptr<const ChatListLabels> labels;
  QHash<QString, QString> mentionNames;
  bool isGroup = false;
  bool isChannel = false;
  std::shared_ptr<BubbleImageSource> images;
  std::shared_ptr<const ChatMediaProxy> proxy;
  // The upload progress (0…1) of an own message still being sent, by its local id; none while nothing is in
  // flight. Asked on every paint of such a message.
  std::function<std::optional<double>(const QString& localId)> uploadProgress;
  // A reaction pill whose reactors are all known shows their faces in place of its count.
  bool showReactorFaces = false;
};

class MessageBubbleRow : public ListRowElement {
 public:
  MessageBubbleRow(MessageDisplayItem item, MessageBubbleInputs inputs);
  ~MessageBubbleRow() override;

  double measure(double width, const QWidget* view) override;
  void paint(QPainter& painter, const ListRowPaint& row) override;
  QString hitTest(QPointF pos, double width, const QWidget* view) override;
  QString selectableText() const override;
  int textPositionAt(QPointF pos, double width, const QWidget* view) override;

  // After measure: the bubble's box in row coordinates, and whether it is drawn with a tail.
  QRectF bubbleRect() const { return bubble_; }
  // After measure, in bubble coordinates: the time and ticks, and the reaction pills in order.
  QRectF metaRect() const { return metaBox_; }
  QList<QRectF> reactionRects() const {
    QList<QRectF> rects;
    for (const auto& pill : pills_) rects << pill.rect;
    return rects;
  }
  bool hasTail() const { return item_.showTail && !mediaOnly_ && !isSystem_; }
  bool isOutgoing() const { return outgoing_; }
  const BubbleWidth& widthRule() const { return widths_; }

  // The text shown for the message (what the list's selection copies): the text with mentions by name, a
  // caption, or nothing.
  static QString shownText(const ChatMessage& message, const QHash<QString, QString>& names);

 private:
  struct Pill {
    QString emoji;
    QString count;
    bool mine = false;
    QList<ChatUserPreview> faces;  // shown in place of the count when not empty
    QRectF rect;                   // in bubble coordinates
    KeptText emojiText;
    KeptText countText;
  };

  struct MetaSize {
    double width = 0;
    double height = 0;
  };
  // The parts of layOut: each places its boxes from `y` on and returns the height reached, widening
  // `natural` to the widest content it placed.
  void layOut(double width, const QWidget* view);
  double layOutHeader(double inner, const QWidget* view, double& natural);
  double layOutEdgeMedia(double y, const MetaSize& meta, const QWidget* view, double& natural);
  double layOutTextOnly(double inner, double y, const MetaSize& meta, const QWidget* view, double& natural);
  double layOutPaddedBody(double inner, double y, const MetaSize& meta, const QWidget* view, double& natural);
  void placeBubble(double width, double y, double natural, double metaW, bool edgeMedia);
  void layOutSystem(double width, const QWidget* view);
  double layOutPills(double inner, double reserve, const QWidget* view, double top, double left);
  // paintBubble paints the parts below in their order, each at the bubble's origin `o`.
  void paintBubble(QPainter& painter, const QRectF& box, const QWidget* view, const BubbleInk& ink,
                   std::optional<std::pair<int, int>> selection);
  void paintHeader(QPainter& painter, const QPointF& o, const QWidget* view, const BubbleInk& ink);
  void paintBody(QPainter& painter, const QPointF& o, const QWidget* view, const BubbleInk& ink,
                 const QColor& fill, std::optional<std::pair<int, int>> selection);
  void paintPills(QPainter& painter, const QPointF& o, const QWidget* view, const BubbleInk& ink,
                  const QColor& fill);
  void paintComments(QPainter& painter, const QPointF& o, const BubbleInk& ink);
  QString bubblePartAt(QPointF pos) const;
  void paintSendProgress(QPainter& painter, const QRectF& box, const BubbleInk& ink,
                         const QColor& fill) const;
  QPointF textOrigin() const;

  ChatMessage message_;  // the row's own copy: the item's list may go before the row
  MessageDisplayItem item_;
  MessageBubbleInputs in_;
  bool isSystem_ = false;
  bool outgoing_ = false;
  bool failed_ = false;
  bool hasSender_ = false;
  bool mediaOnly_ = false;
  QString systemLine_;
  QString senderName_;
  QString forwardedLabel_;
  QString quoteTitle_;
  QString quoteText_;
  QString commentsLabel_;
  BubbleMetaRow meta_;
  std::optional<MessageTextSpans> text_;  // text messages and media captions
  std::unique_ptr<BubbleBody> body_;
  QList<Pill> pills_;
  double pillsRight_ = 0;

  double laidOutWidth_ = -1;
  BubbleWidth widths_;
  double height_ = 0;
  QRectF bubble_;         // in row coordinates
  QPainterPath outline_;  // the bubble's shape at the origin
  // In bubble coordinates:
  QRectF quote_;
  QRectF sender_;
  QRectF forwarded_;
  QRectF textBox_;
  QRectF bodyBox_;
  QRectF metaBox_;
  bool metaOnScrim_ = false;
  QRectF comments_;
  QRectF avatar_;  // row coordinates

  // What painting draws again on every frame, laid out once (for the width, theme and text in force).
  BubbleAvatar avatarPainter_;
  BubbleAvatar senderAvatar_;  // a channel post's author beside the name
  std::array<BubbleAvatar, 3> commenterAvatars_;
  BubblePictures reactorFaces_;
  KeptText quoteTitleText_;
  KeptText quoteBodyText_;
  KeptText senderText_;
  KeptText forwardedText_;
  KeptText commentsText_;
  KeptText systemText_;
};

}  // namespace halvoren
