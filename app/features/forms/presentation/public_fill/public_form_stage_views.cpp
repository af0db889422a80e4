#include "app/features/forms/presentation/public_fill/public_form_stage_views.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"
#include "app/features/forms/presentation/fill/form_banner.h"
#include "app/l10n/forms_fill_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kStageColumnWidth = 480;
constexpr double kBriefCardRadius = 16;

KitLabel* stageText(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(0);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

// The tappable surface of the event card: ink without a splash, inside the card's corners.
class BriefCardTap : public TapTarget {
 public:
  explicit BriefCardTap(QWidget* parent) : TapTarget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kBriefCardRadius, kBriefCardRadius);
    paintInk(p, shape);
  }
};

}  // namespace

PublicFormGateTexts publicFormGateTexts(const FormsFillStrings& t, const PublicFormRegistration& registration,
                                        const QLocale& locale) {
  const QString& state = registration.state;
  if (state == u"NOT_YET_OPEN"_s) {
    if (registration.opensAt)
      return {t.publicFormNotOpenTitle(),
              t.publicFormOpensAt(publicFormDayTime(*registration.opensAt, locale))};
    return {t.publicFormNotOpenTitle(), t.publicFormCannotApplyNow()};
  }
  if (state == u"CLOSED"_s) return {t.publicFormClosedTitle(), t.publicFormClosedText()};
  if (state == u"FULL"_s) return {t.publicFormFullTitle(), t.publicFormFullText()};
  return {t.publicFormUnavailableTitle(), t.publicFormCannotApplyNow()};
}

QString publicFormDayTime(const foundation::DateTime& instant, const QLocale& locale) {
  return locale.toString(instant.toLocal().toQDateTime(), u"d MMMM, HH:mm"_s);
}

std::optional<QString> formatBriefDates(const PublicFormEventBriefView& brief, const QLocale& locale) {
  if (!brief.startsAt) return std::nullopt;
  if (!brief.endsAt) return publicFormDayTime(*brief.startsAt, locale);
  const QDate start = brief.startsAt->toLocal().toQDateTime().date();
  const QDate end = brief.endsAt->toLocal().toQDateTime().date();
  if (start == end) return publicFormDayTime(*brief.startsAt, locale);
  const QString dayMonth = u"d MMMM"_s;
  if (start.year() == end.year() && start.month() == end.month())
    return QString::number(start.day()) + u"–"_s + locale.toString(end, dayMonth);
  return locale.toString(start, dayMonth) + u" – "_s + locale.toString(end, dayMonth);
}

PublicFormStageList::PublicFormStageList(foundation::ProviderContainer& container, PublicFormStageArgs args,
                                         QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"public-form-stage"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  const ScrollPage page =
      makeScrollPage(this, {.maxWidth = kStageColumnWidth, .margins = {16, 16, 16, 28}, .spacing = 0});
  area_ = page.area;
  area_->setObjectName(u"public-form-stage-scroll"_s);
  layout->addWidget(area_);
  columnWidget_ = page.column;
  column_ = page.layout;
  if (args.bannerUrl) {
    auto* banner = new FormBanner(container, args.bannerUrl, page.column);
    column_->addWidget(banner);
    if (!banner->showsNothing()) column_->addSpacing(20);
  }
  if (args.eventBrief) {
    column_->addWidget(new PublicFormEventBriefCard(container, args.slug, *args.eventBrief, page.column));
    column_->addSpacing(20);
  }
}

PublicFormEventBriefCard::PublicFormEventBriefCard(foundation::ProviderContainer& container,
                                                   const QString& slug, const PublicFormEventBriefView& brief,
                                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"public-form-event-brief"_s);
  const QLocale locale = this->locale();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(0);
  column->addWidget(stageText(brief.title, TextStyles::title, false, this));
  if (brief.startsAt) {
    column->addSpacing(4);
    column->addWidget(
        stageText(publicFormDayTime(*brief.startsAt, locale), TextStyles::footnote, true, this));
  }
  if (brief.venue) {
    column->addSpacing(2);
    column->addWidget(stageText(*brief.venue, TextStyles::footnote, true, this));
  }
  const QString poster = brief.posterSlug.value_or(QString()).trimmed();
  if (poster.isEmpty()) return;
  auto* tap = new BriefCardTap(this);
  tap->setObjectName(u"public-form-event-brief-link"_s);
  foundation::ProviderContainer* c = &container;
  const QString to = AppRoutes::churchEventPosterPath(slug, poster);
  tap->setOnTap([c, to] { foundation::spawn(c->read(appRouterProvider)->push(to), u"[PublicForm]"_s); });
  tap->setGeometry(rect());
  tap->raise();
  tap_ = tap;
}

void PublicFormEventBriefCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (tap_) tap_->setGeometry(rect());
}

void PublicFormEventBriefCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kitColors(this).fillTertiary);
  p.drawRoundedRect(QRectF(rect()), kBriefCardRadius, kBriefCardRadius);
}

}  // namespace halvoren
