#include "app/features/chat/presentation/screen/chat_pinned_banner.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/banner_clearance.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/features/chat/domain/chat_header_labels.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"
#include "app/features/chat/presentation/list_rows/chat_row_glyphs.h"
#include "app/l10n/chat_message_views_strings.h"
#include "app/l10n/chat_screen_strings.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace halvoren {

namespace {

constexpr double kBannerSide = 12;
constexpr double kBannerVertical = 4;
constexpr double kBannerRadius = 22;
constexpr double kRuleWidth = 2.5;
constexpr double kRuleHeight = 28;
constexpr double kRuleMinSegment = 4;
constexpr double kPinGlyph = 18;
constexpr double kLockGlyph = 12;
constexpr int kListButton = 36;
constexpr int kListGlyph = 18;

}  // namespace

QString pinnedPreview(const PinnedMessage& pin, const ChatMessageViewsStrings& strings,
                      const ReplyPreviewLabels& typeLabels) {
  const QString text = pin.preview.value_or(QString());
  if (!text.trimmed().isEmpty()) return text;
  if (pin.type == QStringLiteral("TEXT"))
    return ChatMessageViewsStrings(strings).messageListMessageUnavailable();
  return typeLabels.labelFor(pin.type);
}

PinnedBannerTexts::PinnedBannerTexts(const AppLocalizations& catalogue)
    : banner(catalogue), previews(catalogue) {}

PinnedBannerTexts PinnedBannerTexts::of(const QWidget* widget) {
  return {ChatScreenStrings::of(widget), ChatMessageViewsStrings::of(widget)};
}

PinnedBannerModel pinnedBannerModel(const QList<PinnedMessage>& pins, qint64 cursor,
                                    const PinnedBannerTexts& strings, const ReplyPreviewLabels& typeLabels) {
  PinnedBannerModel model;
  if (pins.isEmpty()) return model;
  const QList<PinnedMessage> ordered = pinsInChatOrder(pins);
  const ChatScreenStrings& texts = strings.banner;
  model.count = int(ordered.size());
  model.activeIndex = int(activePinIndex(ordered.size(), cursor));
  model.active = ordered.at(model.activeIndex);
  model.title = model.count == 1 ? texts.chatScreenPinnedOne()
                                 : texts.chatScreenPinnedOf(model.activeIndex + 1, model.count);
  model.personal = model.active->scope == PinScope::self;
  model.personalLabel = texts.chatScreenPinnedPersonal();
  model.preview = pinnedPreview(*model.active, strings.previews, typeLabels);
  return model;
}

std::pair<double, double> ChatPinnedBanner::ruleSegment(int count, int activeIndex) {
  if (count <= 1) return {0, kRuleHeight};
  const double segment = std::max(kRuleHeight / count, kRuleMinSegment);
  return {(kRuleHeight - segment) * activeIndex / (count - 1), segment};
}

ChatPinnedBanner::ChatPinnedBanner(QWidget* parent)
    : QWidget(parent),
      tap_(new TapTarget(this)),
      list_(new GlassIconButton(composer_glyphs::list, QString(), this)) {
  setObjectName(QStringLiteral("chat-pinned-banner"));
  // Under the chat's top bar, with the pins list button: a resting banner lies below it too.
  keepUncoveredByBanners(this);
  tap_->setObjectName(QStringLiteral("chat-pinned-banner-tap"));
  list_->setObjectName(QStringLiteral("chat-pinned-banner-list"));
  list_->setSizes(kListButton, kListGlyph);
  setFixedHeight(kHeight);
}

void ChatPinnedBanner::setModel(PinnedBannerModel model) {
  if (model == model_) return;
  model_ = std::move(model);
  tap_->setAccessibleName(model_.title);
  // The lock is painted; its meaning reaches assistive tools through the strip.
  tap_->setAccessibleDescription(model_.personal ? model_.personalLabel : QString());
  update();
}

void ChatPinnedBanner::setOnTap(std::function<void()> onTap) { tap_->setOnTap(std::move(onTap)); }

void ChatPinnedBanner::setOnList(std::function<void()> onList, const QString& tooltip) {
  list_->setOnTap(std::move(onList));
  list_->setToolTip(tooltip);
  list_->setAccessibleName(tooltip);
}

QRectF ChatPinnedBanner::rowRect() const {
  return QRectF(rect()).adjusted(kBannerSide, kBannerVertical, -kBannerSide, -kBannerVertical);
}

void ChatPinnedBanner::resizeEvent(QResizeEvent*) {
  const QRectF row = rowRect();
  tap_->setGeometry(row.toAlignedRect());
  list_->setGeometry(int(row.right() - 4 - kListButton), int(row.center().y() - kListButton / 2.0),
                     kListButton, kListButton);
  list_->raise();
}

void ChatPinnedBanner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF row = rowRect();
  paintGlass(p, this, row, kBannerRadius);
  const auto c = colors(this);
  const auto k = kitColors(this);

  double x = row.left() + 12;
  paintIcon(p, QRectF(x, row.center().y() - kPinGlyph / 2, kPinGlyph, kPinGlyph), ChatRowGlyphs::pushPin,
            kPinGlyph, c.accent, IconStyle::fill);
  x += kPinGlyph + 8;

  const QRectF rule(x, row.center().y() - kRuleHeight / 2, kRuleWidth, kRuleHeight);
  QColor track = c.accent;
  if (model_.count >= 2) {
    track.setAlphaF(0.25);
    p.fillPath(pillPath(rule), track);
  }
  const auto [top, height] = ruleSegment(model_.count, model_.activeIndex);
  p.fillPath(pillPath(QRectF(rule.left(), rule.top() + top, kRuleWidth, height)), c.accent);
  x += kRuleWidth + 10;

  const double right = row.right() - 8 - kListButton - 8;
  const QFont titleFont = kitFont(this, TextStyles::footnoteMedium);
  const QFont previewFont = kitFont(this, TextStyles::footnote);
  const double lineTop = row.center().y() - 17;
  double titleRight = right;
  if (model_.personal) titleRight -= kLockGlyph + 6;
  if (titleWidthOf_ != std::pair(model_.title, titleFont)) {
    titleWidthOf_ = {model_.title, titleFont};
    titleNaturalWidth_ = textWidth(model_.title, titleFont);
  }
  const double titleWidth = std::min(titleNaturalWidth_, titleRight - x);
  title_.draw(p, QRectF(x, lineTop, titleWidth + 1, 17), model_.title, titleFont, c.accent,
              {.maxLines = 1, .wrap = false});
  if (model_.personal) {
    paintIcon(p, QRectF(x + titleWidth + 6, lineTop + 2, kLockGlyph, kLockGlyph), Icons::lock, kLockGlyph,
              k.labelSecondary, IconStyle::fill);
  }
  preview_.draw(p, QRectF(x, lineTop + 17, right - x, 18), model_.preview, previewFont, k.labelPrimary,
                {.maxLines = 1, .wrap = false});
}

}  // namespace halvoren
