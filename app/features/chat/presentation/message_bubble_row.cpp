#include "app/features/chat/presentation/message_bubble_row.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/avatar_colors.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/chat/domain/text/mention_names.h"
#include "app/features/chat/presentation/bubble_tail_shape.h"
#include "app/features/chat/presentation/chat_bubble_colors.h"
#include "app/features/chat/presentation/chat_user_facepile.h"
#include "app/l10n/received_text.h"

#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {

constexpr double kPadX = 12;
constexpr double kPadY = 6;
constexpr double kAvatar = 40;
constexpr double kQuoteBar = 2.5;
constexpr double kPillHeight = 28;
constexpr double kPillGap = 4;
constexpr double kCommentsHeight = 44;
constexpr double kFace = 24;
constexpr double kFaceStep = 16;
constexpr double kSystemMargin = 6;
constexpr char32_t kCommentGlyph = 0xE17E;
constexpr TextStyle kQuoteTitleStyle{13, QFont::DemiBold};
constexpr TextStyle kQuoteTextStyle{11, QFont::Normal};
constexpr TextStyle kEmojiStyle{20, QFont::Normal};

QString captionOf(const MessageContent& content) {
  if (const auto* image = std::get_if<ImageContent>(&content)) return image->caption;
  if (const auto* video = std::get_if<VideoContent>(&content)) return video->caption;
  if (const auto* album = std::get_if<AlbumContent>(&content)) return album->caption;
  return {};
}

QFont emojiFont(const QWidget* view) {
  QFont font = kitFont(view, kEmojiStyle);
  font.setFamilies(emojiFontFamilies(font.family()));
  return font;
}

QString commenterName(const ChatUserPreview& user) {
  QStringList parts;
  if (!user.firstName.trimmed().isEmpty()) parts.append(user.firstName.trimmed());
  if (user.lastName && !user.lastName->trimmed().isEmpty()) parts.append(user.lastName->trimmed());
  return parts.join(u' ');
}

}  // namespace

MessageBubbleRow::MessageBubbleRow(MessageDisplayItem item, MessageBubbleInputs inputs)
    : message_(item.message ? *item.message : ChatMessage()), item_(std::move(item)), in_(std::move(inputs)) {
  item_.message = &message_;
  const ChatMessage& m = message_;
  const ChatListLabels& labels = *in_.labels;
  if (const auto* system = std::get_if<SystemContent>(&m.content)) {
    isSystem_ = true;
    systemLine_ = labels.systemLine(*system);
    return;
  }
  outgoing_ = m.isMine && !in_.isChannel;
  failed_ = m.isMine && m.status == MessageDeliveryStatus::failed;
  hasSender_ = (in_.isGroup || in_.isChannel) && !m.isMine && m.senderId.has_value();
  // The headers draw others' names and words beside other text: each reads in the order it was written.
  if (hasSender_ && item_.showSenderName) senderName_ = receivedRun(m.senderName.value_or(QString()));
  if (m.forwardedFrom) forwardedLabel_ = labels.forwardedLine(*m.forwardedFrom);
  if (m.replyTo) {
    quoteTitle_ = receivedRun(m.replyTo->senderName.value_or(QString()).trimmed());
    quoteText_ = applyMentionNames(receivedRun(m.replyTo->preview.value_or(QString())), in_.mentionNames);
  }
  if (in_.isChannel && m.discussionRootMessageId)
    commentsLabel_ = labels.commentsCount(m.commentCount.value_or(0));
  meta_ = BubbleMetaRow{labels.timeLabel(m.sentAt.toLocal().toQDateTime()),
                        labels.edited,
                        m.editedAt.has_value(),
                        outgoing_,
                        failed_,
                        m.status,
                        in_.isChannel || in_.isGroup ? m.readCount : std::nullopt};
  const bool hugs = bubbleHugsMedia(m);
  mediaOnly_ = hugs && !m.hasReactions() && captionOf(m.content).isEmpty();
  if (const auto* text = std::get_if<TextContent>(&m.content)) {
    text_.emplace(text->text, in_.mentionNames);
  } else {
    if (hugs && !captionOf(m.content).trimmed().isEmpty())
      text_.emplace(captionOf(m.content), in_.mentionNames);
    body_ = makeBubbleBody({m, in_.labels, in_.mentionNames, 480, in_.images, in_.proxy});
  }
  for (const auto& r : m.reactions) {
    const bool faces = in_.showReactorFaces && r.hasCompleteFacepile();
    pills_.append(Pill{r.emoji, QString::number(r.count), r.reactedByMe,
                       faces ? r.reactors : QList<ChatUserPreview>(), QRectF()});
  }
}

MessageBubbleRow::~MessageBubbleRow() = default;

QString MessageBubbleRow::shownText(const ChatMessage& message, const QHash<QString, QString>& names) {
  if (const auto* text = std::get_if<TextContent>(&message.content))
    return messageShownText(text->text, names);
  if (const auto* file = std::get_if<FileContent>(&message.content))
    return messageShownText(file->caption, names);
  if (const auto* link = std::get_if<LinkContent>(&message.content))
    return messageShownText(link->text, names);
  const QString caption = captionOf(message.content);
  return caption.trimmed().isEmpty() ? QString() : messageShownText(caption, names);
}

double MessageBubbleRow::measure(double width, const QWidget* view) {
  layOut(width, view);
  return height_;
}

void MessageBubbleRow::layOutSystem(double width, const QWidget* view) {
  const QFont font = kitFont(view, TextStyles::footnoteMedium);
  const double textW = std::min(width * 0.8, textWidth(systemLine_, font) + 1);
  const double textH = textHeight(systemLine_, font, textW, {.maxLines = 0});
  const QSizeF pill(textW + 24, textH + 10);
  bubble_ = QRectF((width - pill.width()) / 2, item_.topGap + kSystemMargin, pill.width(), pill.height());
  height_ = item_.topGap + 2 * kSystemMargin + pill.height();
}

double MessageBubbleRow::layOutPills(double inner, double reserve, const QWidget* view, double top,
                                     double left) {
  const QFont emoji = emojiFont(view);
  const QFont count = kitFont(view, TextStyles::caption2Semibold);
  QList<QList<int>> lines{{}};
  QList<double> lineWidths{0};
  for (int i = 0; i < pills_.size(); ++i) {
    const double tally = pills_[i].faces.isEmpty() ? textWidth(pills_[i].count, count)
                                                   : ChatUserFacepile::sizeOf(pills_[i].faces).width();
    const double w = 10 + textWidth(pills_[i].emoji, emoji) + 3 + tally + 10;
    pills_[i].rect.setSize(QSizeF(w, kPillHeight));
    if (!lines.last().isEmpty() && lineWidths.last() + kPillGap + w > inner) {
      lines.append(QList<int>());
      lineWidths.append(0);
    }
    lineWidths.last() += (lines.last().isEmpty() ? 0 : kPillGap) + w;
    lines.last().append(i);
  }
  double height = lines.size() * kPillHeight + (lines.size() - 1) * kPillGap;
  if (reserve > 0 && lineWidths.last() + kPillGap + reserve > inner) height += kPillGap + 16;
  double widest = 0;
  for (double w : lineWidths) widest = std::max(widest, w);
  const double rowWidth =
      std::min(inner, std::max(widest, reserve > 0 ? lineWidths.last() + kPillGap + reserve : 0.0));
  pillsRight_ = left + rowWidth;
  // The time sits beside the last line when it fits there: an outgoing bubble's pills end before it.
  const bool metaBeside = reserve > 0 && lineWidths.last() + kPillGap + reserve <= inner;
  for (int l = 0; l < lines.size(); ++l) {
    const double end = left + rowWidth - (metaBeside && l == lines.size() - 1 ? kPillGap + reserve : 0.0);
    double x = outgoing_ ? end - lineWidths[l] : left;
    for (int i : lines[l]) {
      pills_[i].rect.moveTopLeft(QPointF(x, top + l * (kPillHeight + kPillGap)));
      x += pills_[i].rect.width() + kPillGap;
    }
  }
  return height;
}

void MessageBubbleRow::layOut(double width, const QWidget* view) {
  if (width == laidOutWidth_) return;
  laidOutWidth_ = width;
  if (isSystem_) return layOutSystem(width, view);
  widths_ = bubbleWidth(message_, width, {.hasSender = hasSender_, .isChannel = in_.isChannel});
  const double inner = std::max(1.0, widths_.maxWidth - 2 * kPadX);
  const MetaSize meta{meta_.width(view), meta_.height(view)};
  const bool edgeMedia = body_ && body_->isEdgeMedia();
  double natural = 0;  // the widest content, without padding
  quote_ = sender_ = forwarded_ = textBox_ = bodyBox_ = metaBox_ = comments_ = QRectF();
  metaOnScrim_ = false;

  double y = layOutHeader(inner, view, natural);
  const bool hasHeader = message_.replyTo || !senderName_.isEmpty() || !forwardedLabel_.isEmpty();
  if (edgeMedia) {
    y = layOutEdgeMedia(hasHeader ? y : 0, meta, view, natural);
  } else if (text_ && !body_) {
    y = layOutTextOnly(inner, y, meta, view, natural);
  } else {
    y = layOutPaddedBody(inner, y, meta, view, natural);
  }
  placeBubble(width, y, natural, meta.width, edgeMedia);
}

double MessageBubbleRow::layOutHeader(double inner, const QWidget* view, double& natural) {
  const ChatMessage& m = message_;
  double y = kPadY;
  if (m.replyTo) {
    const QFont titleFont = kitFont(view, kQuoteTitleStyle);
    const QFont textFont = kitFont(view, kQuoteTextStyle);
    const double h = QFontMetricsF(titleFont).height() + QFontMetricsF(textFont).height() + 4;
    const double w =
        std::min(inner, std::max(textWidth(quoteTitle_, titleFont), textWidth(quoteText_, textFont)) + 12);
    quote_ = QRectF(kPadX, y, w, h);
    natural = std::max(natural, w);
    y += h + 4;
  }
  if (!senderName_.isEmpty()) {
    const QFont font = kitFont(view, TextStyles::callout);
    const double w = std::min(inner, textWidth(senderName_, font) + 1 + (in_.isChannel ? 30 : 0));
    sender_ = QRectF(kPadX, y, w, std::max(in_.isChannel ? 24.0 : 0.0, QFontMetricsF(font).height()));
    natural = std::max(natural, w);
    y += sender_.height() + 2;
  }
  if (!forwardedLabel_.isEmpty()) {
    QFont font = kitFont(view, TextStyles::callout);
    font.setItalic(true);
    const double w = std::min(inner, 20 + textWidth(forwardedLabel_, font) + 1);
    forwarded_ = QRectF(kPadX, y, w, QFontMetricsF(font).height());
    natural = std::max(natural, w);
    y += forwarded_.height() + 2;
  }
  return y;
}

double MessageBubbleRow::layOutEdgeMedia(double y, const MetaSize& meta, const QWidget* view,
                                         double& natural) {
  const QSizeF media = body_->layOut(widths_.maxWidth, view);
  bodyBox_ = QRectF(0, y, media.width(), media.height());
  natural = std::max(natural, media.width() - 2 * kPadX);
  y += media.height();
  if (mediaOnly_) {
    metaOnScrim_ = true;
    metaBox_ = QRectF(0, 0, meta.width + 12, meta.height + 4);
    return y;
  }
  y += kPadY;
  if (text_) {
    const QSizeF size =
        text_->layOut(std::max(1.0, media.width() - 2 * kPadX), kitFont(view, TextStyles::body));
    textBox_ = QRectF(kPadX, y, size.width(), size.height());
    y += size.height();
    if (!pills_.isEmpty()) y += 4;
  }
  if (!pills_.isEmpty()) y += layOutPills(media.width() - 2 * kPadX, 0, view, y, kPadX);
  y += 2;
  metaBox_ =
      QRectF(0, y, meta.width, meta.height);  // placed at the right edge later, once the width is known
  return y + meta.height + kPadY;
}

double MessageBubbleRow::layOutTextOnly(double inner, double y, const MetaSize& meta, const QWidget* view,
                                        double& natural) {
  const double readReserve = meta_.readCount ? 16 : 12;
  const double reserve = pills_.isEmpty() ? meta.width + readReserve : 0;
  const QSizeF size = text_->layOut(inner, kitFont(view, TextStyles::body), reserve);
  textBox_ = QRectF(kPadX, y, size.width(), size.height());
  natural = std::max(natural, size.width());
  y += size.height();
  if (!pills_.isEmpty()) {
    y += 8;
    const double h = layOutPills(inner, meta.width + readReserve, view, y, kPadX);
    for (const auto& pill : pills_) natural = std::max(natural, pill.rect.right() - kPadX);
    natural = std::max(natural, std::min(inner, meta.width + readReserve));
    y += h;
  }
  metaBox_ = QRectF(0, y + kPadY - kPadY - meta.height, meta.width, meta.height);
  return y + kPadY;
}

double MessageBubbleRow::layOutPaddedBody(double inner, double y, const MetaSize& meta, const QWidget* view,
                                          double& natural) {
  const QSizeF size = body_->layOut(inner, view);
  bodyBox_ = QRectF(kPadX, y, size.width(), size.height());
  natural = std::max(natural, size.width());
  y += size.height();
  if (!pills_.isEmpty()) {
    y += 8;
    y += layOutPills(inner, meta.width + 12, view, y, kPadX);
    for (const auto& pill : pills_) natural = std::max(natural, pill.rect.right() - kPadX);
    metaBox_ = QRectF(0, y - meta.height, meta.width, meta.height);
  } else {
    y += 2;
    metaBox_ = QRectF(kPadX, y, meta.width, meta.height);
    natural = std::max(natural, meta.width);
    y += meta.height;
  }
  return y + kPadY;
}

void MessageBubbleRow::placeBubble(double width, double y, double natural, double metaW, bool edgeMedia) {
  double bubbleW = edgeMedia ? bodyBox_.width() : std::min(widths_.maxWidth, natural + 2 * kPadX);
  bubbleW = std::max(bubbleW, metaW + 2 * kPadX);
  if (!commentsLabel_.isEmpty()) {
    comments_ = QRectF(0, y, bubbleW, kCommentsHeight);
    y += kCommentsHeight;
  }
  // The meta row's final place: lower right, except under a padded body without reactions.
  if (metaOnScrim_) {
    metaBox_.moveTopLeft(QPointF(bubbleW - 6 - metaBox_.width(), bodyBox_.bottom() - 6 - metaBox_.height()));
  } else if (edgeMedia || body_ == nullptr || !pills_.isEmpty()) {
    metaBox_.moveLeft(bubbleW - kPadX - metaBox_.width());
    if (!edgeMedia) metaBox_.moveTop((comments_.isEmpty() ? y : comments_.top()) - kPadY - metaBox_.height());
  }
  if (outgoing_)  // an outgoing bubble's pills line up on its right edge
    for (auto& pill : pills_) pill.rect.translate(bubbleW - kPadX - pillsRight_, 0);
  const double bubbleH = y;
  const double left = outgoing_ ? width - bubbleW : widths_.gutter;
  bubble_ = QRectF(left, item_.topGap, bubbleW, bubbleH);
  avatar_ = widths_.gutter > 0 && item_.showAvatar
                ? QRectF(0, item_.topGap + bubbleH - kAvatar, kAvatar, kAvatar)
                : QRectF();
  height_ = item_.topGap + bubbleH;
  // Built once per width: painting only moves it, so a scroll step unites no paths.
  const QRectF shape(0, 0, bubbleW, bubbleH);
  outline_ = hasTail() ? bubbleTailOutline(shape, outgoing_) : bubbleOutline(shape);
}

void MessageBubbleRow::paint(QPainter& painter, const ListRowPaint& row) {
  layOut(row.rect.width(), row.view);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const BubbleInk ink = BubbleInk::of(row.view);
  if (isSystem_) {
    const QRectF pill = bubble_.translated(row.rect.topLeft());
    painter.fillPath(pillPath(pill), withOpacity(ink.palette.surface, 0.72));
    systemText_.draw(painter, pill.adjusted(12, 5, -12, -5), systemLine_,
                     ink.font(TextStyles::footnoteMedium), ink.kit.labelSecondary,
                     {.maxLines = 0, .alignment = Qt::AlignHCenter | Qt::AlignTop});
    painter.restore();
    return;
  }
  if (!avatar_.isEmpty()) {
    const ChatMessage& m = message_;
    avatarPainter_.paint(painter, avatar_.translated(row.rect.topLeft()), m.senderName.value_or(QString()),
                         m.senderId.value_or(0), ink, m.senderAvatarUrl, row.view);
  }
  paintBubble(painter, bubble_.translated(row.rect.topLeft()), row.view, ink, row.selection);
  painter.restore();
}

void MessageBubbleRow::paintBubble(QPainter& p, const QRectF& box, const QWidget* view, const BubbleInk& ink,
                                   std::optional<std::pair<int, int>> selection) {
  const QColor fill = ink.bubbles.fill(outgoing_);
  const QColor accent = ink.palette.accent;
  p.fillPath(outline_.translated(box.topLeft()), fill);
  const QPointF o = box.topLeft();
  paintHeader(p, o, view, ink);
  if (body_) paintBody(p, o, view, ink, fill, selection);
  if (text_ && !textBox_.isEmpty()) {
    text_->paint(p, textBox_.translated(o).topLeft(), ink.kit.labelPrimary, accent, selection,
                 withOpacity(accent, 0.3));
  }
  paintPills(p, o, view, ink, fill);

  const MetaRowColors metaColors = MetaRowColors::resolve(accent, fill);
  const QRectF metaBox = metaBox_.translated(o);
  if (metaOnScrim_) {
    p.fillPath(pillPath(metaBox), withOpacity(fill, 0.82));
    meta_.paint(p, metaBox.topLeft() + QPointF(6, 2), ink, metaColors);
  } else {
    meta_.paint(p, metaBox.topLeft(), ink, metaColors);
  }

  paintSendProgress(p, box, ink, fill);
  paintComments(p, o, ink);
}

void MessageBubbleRow::paintHeader(QPainter& p, const QPointF& o, const QWidget* view, const BubbleInk& ink) {
  const KitPalette& kit = ink.kit;
  const QColor accent = ink.palette.accent;
  const ChatMessage& m = message_;
  const QColor nameColor = m.senderId ? kit.seededHue(*m.senderId) : accent;

  if (!quote_.isEmpty()) {
    const QRectF q = quote_.translated(o);
    p.fillPath(roundedRect(q, 6), withOpacity(accent, 0.08));
    p.fillRect(QRectF(q.left(), q.top(), kQuoteBar, q.height()), accent);
    const QFont titleFont = ink.font(kQuoteTitleStyle);
    const double titleH = QFontMetricsF(titleFont).height();
    quoteTitleText_.draw(p, QRectF(q.left() + 8, q.top() + 2, q.width() - 10, titleH), quoteTitle_, titleFont,
                         accent, {.maxLines = 1, .wrap = false});
    quoteBodyText_.draw(p, QRectF(q.left() + 8, q.top() + 2 + titleH, q.width() - 10, q.height() - titleH),
                        quoteText_, ink.font(kQuoteTextStyle), kit.labelSecondary,
                        {.maxLines = 1, .wrap = false});
  }
  if (!sender_.isEmpty()) {
    QRectF s = sender_.translated(o);
    if (in_.isChannel) {
      senderAvatar_.paint(p, QRectF(s.left(), s.top(), 24, 24), senderName_, m.senderId.value_or(0), ink,
                          m.senderAvatarUrl, view);
      s.setLeft(s.left() + 30);
    }
    senderText_.draw(p, s, senderName_, ink.font(TextStyles::callout), nameColor,
                     {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  }
  if (!forwarded_.isEmpty()) {
    const QRectF f = forwarded_.translated(o);
    const QColor color = senderName_.isEmpty() ? accent : nameColor;
    QPainterPath arrow;
    const double cy = f.center().y();
    arrow.moveTo(f.left() + 2, cy + 5);
    arrow.quadTo(f.left() + 3, cy - 3, f.left() + 12, cy - 3);
    arrow.moveTo(f.left() + 9, cy - 7);
    arrow.lineTo(f.left() + 13, cy - 3);
    arrow.lineTo(f.left() + 9, cy + 1);
    p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    QFont font = ink.font(TextStyles::callout);
    font.setItalic(true);
    forwardedText_.draw(p, f.adjusted(20, 0, 0, 0), forwardedLabel_, font, color,
                        {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  }
}

void MessageBubbleRow::paintBody(QPainter& p, const QPointF& o, const QWidget* view, const BubbleInk& ink,
                                 const QColor& fill, std::optional<std::pair<int, int>> selection) {
  const QRectF b = bodyBox_.translated(o);
  if (body_->isEdgeMedia()) {
    const bool roundTop = quote_.isEmpty() && sender_.isEmpty() && forwarded_.isEmpty();
    const double bottomRadius = mediaOnly_ && comments_.isEmpty() ? kBubbleCornerRadius : 0;
    QPainterPath clip;
    clip.addRoundedRect(b, kBubbleCornerRadius, kBubbleCornerRadius);
    if (!roundTop)
      clip = clip.united([&] {
        QPainterPath t;
        t.addRect(b.adjusted(0, 0, 0, -b.height() / 2));
        return t;
      }());
    if (bottomRadius == 0)
      clip = clip.united([&] {
        QPainterPath t;
        t.addRect(b.adjusted(0, b.height() / 2, 0, 0));
        return t;
      }());
    p.save();
    p.setClipPath(clip);
    body_->paint(p, b.topLeft(), {view, fill, outgoing_, std::nullopt, &ink});
    p.restore();
  } else {
    body_->paint(p, b.topLeft(), {view, fill, outgoing_, selection, &ink});
  }
}

void MessageBubbleRow::paintPills(QPainter& p, const QPointF& o, const QWidget* view, const BubbleInk& ink,
                                  const QColor& fill) {
  const KitPalette& kit = ink.kit;
  const QColor accent = ink.palette.accent;
  QFont emoji = ink.font(kEmojiStyle);
  emoji.setFamilies(emojiFontFamilies(emoji.family()));
  const QFont countFont = ink.font(TextStyles::caption2Semibold);
  for (auto& pill : pills_) {
    const QRectF r = pill.rect.translated(o);
    const auto pc = ReactionPillColors::resolve(accent, fill, pill.mine);
    const QPainterPath shape = pillPath(r.adjusted(0.5, 0.5, -0.5, -0.5));
    p.fillPath(shape, pc.fill);
    p.setPen(QPen(pc.border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    const double emojiW = textWidth(pill.emoji, emoji);
    pill.emojiText.draw(p, QRectF(r.left() + 10, r.top(), emojiW + 2, r.height()), pill.emoji, emoji,
                        kit.labelPrimary,
                        {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
    const double tallyLeft = r.left() + 10 + emojiW + 3;
    if (!pill.faces.isEmpty()) {
      const double facesHigh = ChatUserFacepile::sizeOf(pill.faces).height();
      ChatUserFacepile::paint(p, QPointF(tallyLeft, r.center().y() - facesHigh / 2), pill.faces,
                              reactorFaces_.in(view), pc.fill, view);
      continue;
    }
    pill.countText.draw(p, QRectF(tallyLeft, r.top(), r.width(), r.height()), pill.count, countFont, pc.count,
                        {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  }
}

void MessageBubbleRow::paintComments(QPainter& p, const QPointF& o, const BubbleInk& ink) {
  if (comments_.isEmpty()) return;
  const KitPalette& kit = ink.kit;
  const QColor accent = ink.palette.accent;
  const ChatMessage& m = message_;
  const QRectF c = comments_.translated(o);
  p.fillRect(QRectF(c.left(), c.top(), c.width(), 0.5), kit.separator);
  double x = c.left() + kPadX;
  const auto commenters = m.recentCommenters.value_or(QList<ChatUserPreview>()).mid(0, 3);
  if (commenters.isEmpty()) {
    paintIcon(p, QRectF(x, c.center().y() - 10, 20, 20), kCommentGlyph, 20, accent);
    x += 20;
  } else {
    for (qsizetype i = commenters.size() - 1; i >= 0; --i) {
      const QRectF face(x + i * kFaceStep, c.center().y() - kFace / 2, kFace, kFace);
      p.setPen(Qt::NoPen);
      p.setBrush(ink.bubbles.incomingBubble);
      p.drawEllipse(face.adjusted(-1.5, -1.5, 1.5, 1.5));
      commenterAvatars_[size_t(i)].paint(p, face, commenterName(commenters[i]), commenters[i].id, ink);
    }
    x += (commenters.size() - 1) * kFaceStep + kFace;
  }
  x += 8;
  commentsText_.draw(p, QRectF(x, c.top(), c.right() - x - 8 - 16 - kPadX, c.height()), commentsLabel_,
                     ink.font(TextStyles::headline), accent,
                     {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  paintIcon(p, QRectF(c.right() - kPadX - 16, c.center().y() - 8, 16, 16), Icons::caretRight, 16,
            kit.labelTertiary);
}

void MessageBubbleRow::paintSendProgress(QPainter& p, const QRectF& box, const BubbleInk& ink,
                                         const QColor& fill) const {
  const ChatMessage& m = message_;
  if (!in_.uploadProgress || !m.isMine || m.status != MessageDeliveryStatus::sending ||
      std::holds_alternative<TextContent>(m.content))
    return;
  const auto progress = in_.uploadProgress(m.localId);
  if (!progress) return;
  const QColor accent = ink.palette.accent;
  const QRectF circle(box.center() - QPointF(22, 22), QSizeF(44, 44));
  p.setPen(Qt::NoPen);
  p.setBrush(withOpacity(fill, 0.82));
  p.drawEllipse(circle);
  const QRectF ring = circle.adjusted(8 + 1.5, 8 + 1.5, -8 - 1.5, -8 - 1.5);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(withOpacity(accent, 0.15), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawEllipse(ring);
  p.setPen(QPen(accent, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(ring, 90 * 16, -int(std::clamp(*progress, 0.0, 1.0) * 360 * 16));
}

QString MessageBubbleRow::hitTest(QPointF pos, double width, const QWidget* view) {
  layOut(width, view);
  if (isSystem_) return bubble_.contains(pos) ? QStringLiteral("system-pill") : QString();
  if (!avatar_.isEmpty() && avatar_.contains(pos)) return QStringLiteral("avatar");
  if (!bubble_.contains(pos)) return {};
  return bubblePartAt(pos - bubble_.topLeft());
}

QString MessageBubbleRow::bubblePartAt(QPointF pos) const {
  // A failed own message answers only its retry; unsupported content only its update hint.
  if (failed_) return QStringLiteral("retry");
  if (std::holds_alternative<UnsupportedContent>(message_.content)) return QStringLiteral("unsupported");
  if (quote_.contains(pos)) return QStringLiteral("reply-quote");
  if (sender_.contains(pos)) return QStringLiteral("sender");
  if (forwarded_.contains(pos)) return QStringLiteral("forwarded-header");
  if (comments_.contains(pos)) return QStringLiteral("comments");
  for (const auto& pill : pills_)
    if (pill.rect.contains(pos)) return QStringLiteral("reaction:") + pill.emoji;
  if (text_ && textBox_.contains(pos)) {
    const QString part = text_->partAt(pos - textBox_.topLeft());
    if (!part.isEmpty()) return part;
  }
  if (body_ && bodyBox_.contains(pos)) {
    const QString part = body_->partAt(pos - bodyBox_.topLeft());
    if (!part.isEmpty()) return part;
  }
  return QStringLiteral("bubble");
}

QString MessageBubbleRow::selectableText() const {
  if (isSystem_) return {};
  if (text_) return text_->shownText();
  return body_ ? body_->selectableText() : QString();
}

int MessageBubbleRow::textPositionAt(QPointF pos, double width, const QWidget* view) {
  layOut(width, view);
  const QPointF local = pos - bubble_.topLeft();
  if (text_) {
    if (local.y() < textBox_.top()) return 0;
    return text_->positionAt(local - textBox_.topLeft());
  }
  if (body_) {
    if (local.y() < bodyBox_.top()) return 0;
    return body_->positionAt(local - bodyBox_.topLeft());
  }
  return 0;
}

}  // namespace halvoren
