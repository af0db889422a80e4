#include "app/features/events/presentation/widgets/key_event_home_banner.h"

#include "app/core/auth/media_urls.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/shown_label_texts.h"
#include "app/features/events/presentation/widgets/event_dates_format.h"
#include "app/features/events/presentation/widgets/event_logo_thumb.h"
#include "app/features/events/presentation/widgets/events_glyphs.h"
#include "app/l10n/events_module_strings.h"
#include "app/l10n/texts_locale.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kBannerRadius = 16;
constexpr int kBannerMargin = 16;
constexpr int kBannerLogo = 40;
constexpr int kBannerLogoThumb = 96;
constexpr int kBannerIcon = 24;
constexpr int kBannerGap = 12;
constexpr int kBannerArrow = 20;
constexpr int kBannerLineGap = 2;

// The banner's icon when there is no logo: a calendar in the accent colour.
class BannerIcon : public QWidget {
 public:
  explicit BannerIcon(QWidget* parent = nullptr) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRectF box(rect());
    paintIcon(p, box, EventsGlyphs::calendarStar, kBannerIcon, colors(this).accent);
  }
};

}  // namespace

KeyEventHomeBanner::KeyEventHomeBanner(Event event, std::function<void()> onTap, QWidget* parent)
    : TapTarget(parent), event_(std::move(event)) {
  setObjectName(u"home-key-event-banner"_s);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  const EventsModuleStrings t = EventsModuleStrings::of(parent ? parent : this);
  setAccessibleName(t.eventsModuleKeyEventOpen());
  if (isEventMediaKey(event_.logoKey)) {
    auto* logo = new EventLogoThumb(event_.logoKey, kBannerLogo, kBannerLogoThumb, new BannerIcon(), this);
    logo->setObjectName(u"home-key-event-logo"_s);
    leading_ = logo;
  } else {
    leading_ = new BannerIcon(this);
    leading_->setFixedSize(kBannerLogo, kBannerLogo);
  }
  const auto secondary = [](const QWidget* w) { return kitColors(w).labelSecondary; };
  caption_ = new KitLabel(t.eventsModuleKeyEventNow(), TextStyles::footnote, secondary, this);
  title_ = new KitLabel(
      event_.title, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
  title_->setMaxLines(2);
  title_->setObjectName(u"home-key-event-title"_s);
  dates_ = new KitLabel(datesText(), TextStyles::footnote, secondary, this);
  dates_->setObjectName(u"home-key-event-dates"_s);
  for (QWidget* w :
       {static_cast<QWidget*>(caption_), static_cast<QWidget*>(title_), static_cast<QWidget*>(dates_)})
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Named by what a press does; what it shows ("Happening now", the event, its dates) is its description.
  setAccessibleDescription(shownLabelTexts(this).join(u", "_s));
  setOnTap(std::move(onTap));
}

QString KeyEventHomeBanner::datesText() const { return formatEventDates(event_, textsLocaleName(this)); }

int KeyEventHomeBanner::heightForWidth(int width) const {
  const int textWidth = std::max(40, width - 2 * kBannerMargin - kBannerLogo - 2 * kBannerGap - kBannerArrow);
  const int texts = caption_->heightForWidth(textWidth) + kBannerLineGap + title_->heightForWidth(textWidth) +
                    kBannerLineGap + dates_->heightForWidth(textWidth);
  return std::max(kBannerLogo, texts) + 2 * kBannerMargin;
}

QSize KeyEventHomeBanner::sizeHint() const { return QSize(343, heightForWidth(343)); }

void KeyEventHomeBanner::changeEvent(QEvent* event) {
  TapTarget::changeEvent(event);
  if (event->type() != QEvent::LocaleChange) return;
  // A banner built before it joined the window speaks the window's language once it does.
  const EventsModuleStrings t = EventsModuleStrings::of(this);
  caption_->setText(t.eventsModuleKeyEventNow());
  setAccessibleName(t.eventsModuleKeyEventOpen());
  dates_->setText(datesText());
  setAccessibleDescription(shownLabelTexts(this).join(u", "_s));
}

void KeyEventHomeBanner::resizeEvent(QResizeEvent* event) {
  TapTarget::resizeEvent(event);
  relayout();
}

void KeyEventHomeBanner::relayout() {
  const int textLeft = kBannerMargin + kBannerLogo + kBannerGap;
  const int textWidth = std::max(40, width() - textLeft - kBannerGap - kBannerArrow - kBannerMargin);
  const int captionH = caption_->heightForWidth(textWidth);
  const int titleH = title_->heightForWidth(textWidth);
  const int datesH = dates_->heightForWidth(textWidth);
  const int total = captionH + kBannerLineGap + titleH + kBannerLineGap + datesH;
  int y = (height() - total) / 2;
  caption_->setGeometry(textLeft, y, textWidth, captionH);
  y += captionH + kBannerLineGap;
  title_->setGeometry(textLeft, y, textWidth, titleH);
  y += titleH + kBannerLineGap;
  dates_->setGeometry(textLeft, y, textWidth, datesH);
  leading_->setGeometry(kBannerMargin, (height() - kBannerLogo) / 2, kBannerLogo, kBannerLogo);
}

void KeyEventHomeBanner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QPainterPath shape = roundedRect(box, kBannerRadius);
  p.fillPath(shape, colors(this).card);
  p.setPen(QPen(withOpacity(colors(this).accent, 0.4), 1));
  p.drawPath(shape);
  const QRectF arrow(width() - kBannerMargin - kBannerArrow, (height() - kBannerArrow) / 2.0, kBannerArrow,
                     kBannerArrow);
  paintIcon(p, arrow, EventsGlyphs::caretRight, kBannerArrow, kitColors(this).labelSecondary);
  paintInk(p, shape);
}

}  // namespace halvoren
