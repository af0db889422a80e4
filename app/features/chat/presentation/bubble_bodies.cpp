#include "app/features/chat/presentation/bubble_body.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/avatar_colors.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/avatar/row_pictures.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/utils/initials.h"
#include "app/features/chat/domain/chat_message_file_name.h"
#include "app/features/chat/presentation/format_file_size.h"
#include "app/features/chat/presentation/link_card_target.h"
#include "app/features/chat/presentation/message_text_spans.h"
#include "app/features/chat/presentation/waveform_bars.h"

#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {

constexpr double kBadge = 40;
constexpr double kBodyIcon = 20;
constexpr double kCaptionGap = 6;

// A caption or message text under (or above) a body: spans that keep their own layout.
struct CaptionText {
  std::optional<MessageTextSpans> spans;
  QSizeF size;

  CaptionText(const QString& text, const QHash<QString, QString>& names) {
    if (!text.trimmed().isEmpty()) spans.emplace(text, names);
  }
  double layOut(double width, const QWidget* view) {
    size = spans ? spans->layOut(width, kitFont(view, TextStyles::body)) : QSizeF();
    return size.height();
  }
  void paint(QPainter& p, QPointF at, const BubblePaint& paint) const {
    if (spans)
      spans->paint(p, at, kitColors(paint.view).labelPrimary, colors(paint.view).accent, paint.selection,
                   withOpacity(colors(paint.view).accent, 0.3));
  }
  // Hit-testing and selection of a caption laid out `top` below the body's origin.
  QString partAt(QPointF pos, double top) const {
    return spans ? spans->partAt(pos - QPointF(0, top + kCaptionGap)) : QString();
  }
  int positionAt(QPointF pos, double top) const {
    return spans ? spans->positionAt(pos - QPointF(0, top + kCaptionGap)) : 0;
  }
  QString shownText() const { return spans ? spans->shownText() : QString(); }
};

void paintDocumentGlyph(QPainter& p, const QRectF& box, const QColor& color) {
  const double w = box.width() * 0.62;
  const double h = box.height() * 0.78;
  const QRectF page(box.center().x() - w / 2, box.center().y() - h / 2, w, h);
  const double fold = w * 0.35;
  QPainterPath path;
  path.moveTo(page.topLeft());
  path.lineTo(page.right() - fold, page.top());
  path.lineTo(page.right(), page.top() + fold);
  path.lineTo(page.bottomRight());
  path.lineTo(page.bottomLeft());
  path.closeSubpath();
  p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.drawLine(QPointF(page.right() - fold, page.top()), QPointF(page.right() - fold, page.top() + fold));
  p.drawLine(QPointF(page.right() - fold, page.top() + fold), QPointF(page.right(), page.top() + fold));
}

// A file: badge, name (two lines at most) and "size · type", then the caption.
class FileBody : public BubbleBody {
 public:
  FileBody(FileContent file, const ChatListLabels& labels, const QHash<QString, QString>& names)
      : file_(std::move(file)), caption_(file_.caption, names) {
    // As Save will name it, in the order it was written: a direction control could make "gpj.exe" read as
    // "exe.jpg".
    name_ = file_.fileName.isEmpty() ? labels.media.file : readableFileName(file_.fileName);
    subtitle_ = fileSizeAndType(file_.sizeBytes, file_.mimeType, labels.media);
  }

  QSizeF layOut(double maxWidth, const QWidget* view) override {
    const QFont nameFont = kitFont(view, TextStyles::headline);
    const QFont subFont = kitFont(view, TextStyles::caption);
    const double textRoom = std::max(1.0, maxWidth - kBadge - 10);
    textWidth_ = std::min(
        textRoom,
        std::max(textWidth(name_, nameFont), subtitle_.isEmpty() ? 0.0 : textWidth(subtitle_, subFont)) + 1);
    nameHeight_ = textHeight(name_, nameFont, textWidth_, {.maxLines = 2});
    subHeight_ = subtitle_.isEmpty() ? 0 : 2 + textHeight(subtitle_, subFont, textWidth_);
    rowHeight_ = std::max(kBadge, nameHeight_ + subHeight_);
    const double captionHeight = caption_.layOut(maxWidth, view);
    const double width = std::max(kBadge + 10 + textWidth_, caption_.size.width());
    return {width, rowHeight_ + (captionHeight > 0 ? kCaptionGap + captionHeight : 0)};
  }

  void paint(QPainter& p, QPointF at, const BubblePaint& paint) const override {
    const auto k = kitColors(paint.view);
    const QRectF badge(at, QSizeF(kBadge, kBadge));
    p.fillPath(roundedRect(badge, 10), withOpacity(k.labelPrimary, 0.12));
    paintDocumentGlyph(p, badge.adjusted(10, 10, -10, -10), k.labelPrimary);
    const double x = at.x() + kBadge + 10;
    const double top = at.y() + (rowHeight_ - nameHeight_ - subHeight_) / 2;
    drawText(p, QRectF(x, top, textWidth_, nameHeight_), name_, kitFont(paint.view, TextStyles::headline),
             k.labelPrimary, {.maxLines = 2});
    if (!subtitle_.isEmpty())
      drawText(p, QRectF(x, top + nameHeight_ + 2, textWidth_, subHeight_), subtitle_,
               kitFont(paint.view, TextStyles::caption), k.labelTertiary);
    caption_.paint(p, at + QPointF(0, rowHeight_ + kCaptionGap), paint);
  }

  QString partAt(QPointF pos) const override {
    if (pos.y() <= rowHeight_)
      return pos.x() <= kBadge + 10 + textWidth_ ? QStringLiteral("file") : QString();
    return caption_.partAt(pos, rowHeight_);
  }
  QString selectableText() const override { return caption_.shownText(); }
  int positionAt(QPointF pos) const override { return caption_.positionAt(pos, rowHeight_); }

 private:
  FileContent file_;
  CaptionText caption_;
  QString name_;
  QString subtitle_;
  double textWidth_ = 0;
  double nameHeight_ = 0;
  double subHeight_ = 0;
  double rowHeight_ = 0;
};

// A link: the message text, then a card of the site, title, description, the host it opens and the open
// hint. The card's URL comes from the sender: only a web address opens, and its host is shown whatever the
// title and site name claim.
class LinkBody : public BubbleBody {
 public:
  LinkBody(LinkContent link, const ChatListLabels& labels, const QHash<QString, QString>& names)
      : link_(std::move(link)),
        target_(linkCardTargetOf(link_.url)),
        text_(link_.text, names),
        hint_(labels.media.tapToOpenLink) {
    title_ = !link_.title.isEmpty() ? link_.title : !link_.siteName.isEmpty() ? link_.siteName : link_.url;
  }

  QSizeF layOut(double maxWidth, const QWidget* view) override {
    const double textH = text_.layOut(maxWidth, view);
    cardTop_ = textH > 0 ? textH + kCaptionGap : 0;
    cardWidth_ = std::min(260.0, maxWidth);
    const double inner = cardWidth_ - 2 * 10 - 2;
    double h = 10;
    if (!link_.siteName.isEmpty())
      h += textHeight(link_.siteName, kitFont(view, TextStyles::caption), inner) + 2;
    h += textHeight(title_, kitFont(view, TextStyles::headline), inner, {.maxLines = 2});
    if (!link_.description.isEmpty())
      h += 2 + textHeight(link_.description, kitFont(view, TextStyles::caption), inner, {.maxLines = 2});
    if (target_) {
      h += 4 + textHeight(target_->host, kitFont(view, TextStyles::caption), inner, {.maxLines = 1});
      h += 2 + textHeight(hint_, kitFont(view, TextStyles::caption2Semibold), inner);
    }
    cardHeight_ = h + 10;
    return {std::max(cardWidth_, text_.size.width()), cardTop_ + cardHeight_};
  }

  void paint(QPainter& p, QPointF at, const BubblePaint& paint) const override {
    text_.paint(p, at, paint);
    const auto k = kitColors(paint.view);
    const QColor accent = colors(paint.view).accent;
    const QRectF card(at + QPointF(0, cardTop_), QSizeF(cardWidth_, cardHeight_));
    p.save();
    p.setClipPath(roundedRect(card, 10));
    p.fillRect(card, withOpacity(k.labelPrimary, 0.05));
    p.fillRect(QRectF(card.topLeft(), QSizeF(2, card.height())), accent);
    p.restore();
    const double inner = cardWidth_ - 2 * 10 - 2;
    double y = card.top() + 10;
    const double x = card.left() + 12;
    if (!link_.siteName.isEmpty())
      y += drawText(p, QRectF(x, y, inner, 100), link_.siteName, kitFont(paint.view, TextStyles::caption),
                    accent) +
           2;
    y += drawText(p, QRectF(x, y, inner, 200), title_, kitFont(paint.view, TextStyles::headline),
                  k.labelPrimary, {.maxLines = 2});
    if (!link_.description.isEmpty())
      y += 2 + drawText(p, QRectF(x, y + 2, inner, 200), link_.description,
                        kitFont(paint.view, TextStyles::caption), k.labelTertiary, {.maxLines = 2});
    if (target_) {
      y += 4 + drawText(p, QRectF(x, y + 4, inner, 100), target_->host,
                        kitFont(paint.view, TextStyles::caption), accent, {.maxLines = 1});
      drawText(p, QRectF(x, y + 2, inner, 100), hint_, kitFont(paint.view, TextStyles::caption2Semibold),
               k.labelTertiary);
    }
  }

  QString partAt(QPointF pos) const override {
    if (pos.y() >= cardTop_) {
      if (pos.x() <= cardWidth_ && target_) return QStringLiteral("link:") + target_->url;
      return {};
    }
    return text_.spans ? text_.spans->partAt(pos) : QString();
  }
  QString selectableText() const override { return text_.spans ? text_.spans->shownText() : QString(); }
  int positionAt(QPointF pos) const override { return text_.spans ? text_.spans->positionAt(pos) : 0; }

 private:
  LinkContent link_;
  std::optional<LinkCardTarget> target_;
  CaptionText text_;
  QString hint_;
  QString title_;
  double cardTop_ = 0;
  double cardWidth_ = 0;
  double cardHeight_ = 0;
};

// A voice message: the play badge, the label, the waveform and the duration (224 wide). It starts no
// playback.
class VoiceBody : public BubbleBody {
 public:
  VoiceBody(VoiceContent voice, const ChatListLabels& labels)
      : bars_(waveformBars(voice.waveform)), label_(labels.media.voiceMessage), time_(previewText(voice)) {}

  QSizeF layOut(double maxWidth, const QWidget* view) override {
    width_ = std::min(224.0, maxWidth);
    labelHeight_ = textHeight(label_, kitFont(view, TextStyles::headline), 1e6);
    timeHeight_ = textHeight(time_, kitFont(view, TextStyles::caption), 1e6);
    return {width_, std::max(kBadge, labelHeight_ + 4 + 24 + 4 + timeHeight_)};
  }

  void paint(QPainter& p, QPointF at, const BubblePaint& paint) const override {
    const auto k = kitColors(paint.view);
    const QRectF badge(at, QSizeF(kBadge, kBadge));
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(k.labelPrimary, 0.06));
    p.drawEllipse(badge);
    QPainterPath play;
    const QPointF c = badge.center();
    play.moveTo(c + QPointF(-5, -8));
    play.lineTo(c + QPointF(9, 0));
    play.lineTo(c + QPointF(-5, 8));
    play.closeSubpath();
    p.fillPath(play, withOpacity(k.labelPrimary, 0.4));
    const double x = at.x() + kBadge + 10;
    const double w = width_ - kBadge - 10;
    drawText(p, QRectF(x, at.y(), w, labelHeight_), label_, kitFont(paint.view, TextStyles::headline),
             k.labelPrimary, {.maxLines = 1, .wrap = false});
    const QRectF wave(x, at.y() + labelHeight_ + 4, w, 24);
    const WaveformLayout bars = layoutWaveform(bars_, wave.size(), 0);
    if (bars.flatLine) p.fillPath(roundedRect(bars.flatLine->translated(wave.topLeft()), 2), k.labelTertiary);
    for (const QRectF& bar : bars.bars)
      p.fillPath(roundedRect(bar.translated(wave.topLeft()), 1), k.labelTertiary);
    drawText(p, QRectF(x, wave.bottom() + 4, w, timeHeight_), time_, kitFont(paint.view, TextStyles::caption),
             k.labelTertiary);
  }

  QString partAt(QPointF pos) const override {
    return QRectF(0, 0, kBadge, kBadge).contains(pos) ? QStringLiteral("voice-play-badge") : QString();
  }

 private:
  static QString previewText(const VoiceContent& voice) {
    return halvoren::previewText(MessageContent(voice));
  }

  QList<int> bars_;
  QString label_;
  QString time_;
  double width_ = 224;
  double labelHeight_ = 0;
  double timeHeight_ = 0;
};

// A shared contact: avatar, name and "@username", a trailing arrow.
class ContactBody : public BubbleBody {
 public:
  explicit ContactBody(ContactSharedContent contact) : contact_(std::move(contact)) {}

  QSizeF layOut(double maxWidth, const QWidget* view) override {
    name_ = contact_.displayName();
    handle_ = contact_.username && !contact_.username->isEmpty() ? u'@' + *contact_.username : QString();
    const double room = std::max(1.0, maxWidth - kBadge - 12 - 8 - 16);
    textWidth_ = std::min(room, std::max(textWidth(name_, kitFont(view, TextStyles::calloutSemibold)),
                                         textWidth(handle_, kitFont(view, TextStyles::footnote))) +
                                    1);
    return {kBadge + 12 + textWidth_ + 8 + 16, kBadge};
  }

  void paint(QPainter& p, QPointF at, const BubblePaint& paint) const override {
    const auto k = kitColors(paint.view);
    paintRowAvatar(p, QRectF(at, QSizeF(kBadge, kBadge)), name_, contact_.userId, paint.view);
    const double x = at.x() + kBadge + 12;
    const QFont nameFont = kitFont(paint.view, TextStyles::calloutSemibold);
    const QFont handleFont = kitFont(paint.view, TextStyles::footnote);
    const double nameH = textHeight(name_, nameFont, 1e6);
    const double handleH = handle_.isEmpty() ? 0 : 2 + textHeight(handle_, handleFont, 1e6);
    const double top = at.y() + (kBadge - nameH - handleH) / 2;
    drawText(p, QRectF(x, top, textWidth_, nameH), name_, nameFont, k.labelPrimary, {.wrap = false});
    if (!handle_.isEmpty())
      drawText(p, QRectF(x, top + nameH + 2, textWidth_, handleH), handle_, handleFont, k.labelSecondary,
               {.wrap = false});
    paintIcon(p, QRectF(x + textWidth_ + 8, at.y() + (kBadge - 16) / 2, 16, 16), Icons::caretRight, 16,
              k.labelTertiary);
  }

  QString partAt(QPointF) const override { return QStringLiteral("contact"); }

 private:
  ContactSharedContent contact_;
  QString name_;
  QString handle_;
  double textWidth_ = 0;
};

// A note with an icon: the deleted attachment (with the caption under it) and the unsupported content.
class NoteBody : public BubbleBody {
 public:
  NoteBody(char32_t icon, QString label, QString hint, const QString& caption,
           const QHash<QString, QString>& names)
      : icon_(icon), label_(std::move(label)), hint_(std::move(hint)), caption_(caption, names) {}

  QSizeF layOut(double maxWidth, const QWidget* view) override {
    const double room = std::max(1.0, maxWidth - kBodyIcon - 8);
    labelWidth_ = std::min(room, std::max(textWidth(label_, kitFont(view, TextStyles::body)),
                                          textWidth(hint_, kitFont(view, TextStyles::caption2Semibold))) +
                                     1);
    labelHeight_ = textHeight(label_, kitFont(view, TextStyles::body), labelWidth_, {.maxLines = 0});
    hintHeight_ = hint_.isEmpty() ? 0
                                  : 2 + textHeight(hint_, kitFont(view, TextStyles::caption2Semibold),
                                                   labelWidth_, {.maxLines = 0});
    noteHeight_ = std::max(kBodyIcon, labelHeight_ + hintHeight_);
    const double captionHeight = caption_.layOut(maxWidth, view);
    return {std::max(kBodyIcon + 8 + labelWidth_, caption_.size.width()),
            noteHeight_ + (captionHeight > 0 ? kCaptionGap + captionHeight : 0)};
  }

  void paint(QPainter& p, QPointF at, const BubblePaint& paint) const override {
    const auto k = kitColors(paint.view);
    paintIcon(
        p,
        QRectF(at.x(), at.y() + (std::min(labelHeight_, noteHeight_) - kBodyIcon) / 2, kBodyIcon, kBodyIcon),
        icon_, kBodyIcon, k.labelSecondary);
    const double x = at.x() + kBodyIcon + 8;
    drawText(p, QRectF(x, at.y(), labelWidth_, labelHeight_), label_, kitFont(paint.view, TextStyles::body),
             k.labelSecondary, {.maxLines = 0});
    if (!hint_.isEmpty())
      drawText(p, QRectF(x, at.y() + labelHeight_ + 2, labelWidth_, hintHeight_), hint_,
               kitFont(paint.view, TextStyles::caption2Semibold), k.labelTertiary, {.maxLines = 0});
    caption_.paint(p, at + QPointF(0, noteHeight_ + kCaptionGap), paint);
  }

  QString partAt(QPointF pos) const override { return caption_.partAt(pos, noteHeight_); }
  QString selectableText() const override { return caption_.shownText(); }
  int positionAt(QPointF pos) const override { return caption_.positionAt(pos, noteHeight_); }

 private:
  char32_t icon_;
  QString label_;
  QString hint_;
  CaptionText caption_;
  double labelWidth_ = 0;
  double labelHeight_ = 0;
  double hintHeight_ = 0;
  double noteHeight_ = 0;
};

QString mediaCaption(const MessageContent& content) {
  if (const auto* image = std::get_if<ImageContent>(&content)) return image->caption;
  if (const auto* video = std::get_if<VideoContent>(&content)) return video->caption;
  if (const auto* album = std::get_if<AlbumContent>(&content)) return album->caption;
  return {};
}

}  // namespace

void paintRowAvatar(QPainter& painter, const QRectF& box, const QString& name, qint64 seed,
                    const QWidget* view) {
  BubbleAvatar().paint(painter, box, name, seed, BubbleInk::of(view));
}

BubblePictures::BubblePictures() = default;
BubblePictures::~BubblePictures() = default;

const RowPictures& BubblePictures::in(const QWidget* view) {
  view_ = const_cast<QWidget*>(view);
  if (!pictures_) {
    pictures_ = std::make_unique<RowPictures>(HalvorenAvatar::kLowResThumbSize, [this] {
      if (view_) view_->update();
    });
  }
  return *pictures_;
}

BubbleAvatar::BubbleAvatar() = default;
BubbleAvatar::~BubbleAvatar() = default;

void BubbleAvatar::paint(QPainter& painter, const QRectF& box, const QString& name, qint64 seed,
                         const BubbleInk& ink, const std::optional<QString>& photo, const QWidget* view) {
  if (photo && !photo->trimmed().isEmpty() && view) {
    const RowPictures& pictures = pictures_.in(view);
    QPainterPath circle;
    circle.addEllipse(box);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool painted = pictures.paintPicture(painter, circle, box, *photo, view);
    painter.restore();
    if (painted) return;
  }
  if (initials_.isNull() || name != name_) {
    // Shared by every row: the same members write most of a chat.
    static QHash<QString, QString> initialsByName;
    if (initialsByName.size() >= 512) initialsByName.clear();
    auto found = initialsByName.constFind(name);
    if (found == initialsByName.constEnd()) found = initialsByName.insert(name, halvorenInitials(name));
    name_ = name;
    initials_ = *found;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink.kit.seededHue(seed));
  painter.drawEllipse(box);
  const PictureOfAName picture(painter);
  text_.draw(painter, box, initials_, ink.font(avatarInitialsStyle(box.width())), ink.kit.onColor,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  painter.restore();
}

std::unique_ptr<BubbleBody> makeBubbleBody(const BubbleBodyInputs& in) {
  const ChatMessage& m = in.message;
  const ChatListLabels& labels = *in.labels;
  if (m.leadingAttachmentDeleted())
    return std::make_unique<NoteBody>(Icons::xCircle, labels.attachmentDeleted, QString(),
                                      mediaCaption(m.content), in.mentionNames);
  if (const auto* q = std::get_if<QuestionContent>(&m.content))
    return makeQuestionBody(*q, q->questionId.has_value() && m.id.has_value());
  if (const auto* c = std::get_if<ContactSharedContent>(&m.content)) return std::make_unique<ContactBody>(*c);
  if (const auto* poll = std::get_if<PollContent>(&m.content)) return makePollBody(*poll, labels);
  if (const auto* link = std::get_if<LinkContent>(&m.content))
    return std::make_unique<LinkBody>(*link, labels, in.mentionNames);
  if (const auto* file = std::get_if<FileContent>(&m.content))
    return std::make_unique<FileBody>(*file, labels, in.mentionNames);
  if (const auto* voice = std::get_if<VoiceContent>(&m.content))
    return std::make_unique<VoiceBody>(*voice, labels);
  if (std::holds_alternative<AlbumContent>(m.content) || std::holds_alternative<VideoContent>(m.content) ||
      std::holds_alternative<ImageContent>(m.content))
    return makeMediaBody(in);
  return std::make_unique<NoteBody>(Icons::warningCircle, labels.unsupported, labels.unsupportedHint,
                                    QString(), in.mentionNames);
}

}  // namespace halvoren
