#include "app/features/events/presentation/page/event_day_tabs.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/scroll_page_area.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/l10n/events_page_strings.h"
#include "app/l10n/skeleton_date_format.h"
#include "app/l10n/texts_locale.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <chrono>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kTabsGap = 6;
constexpr int kTabsSide = 16;
constexpr int kTabsPillHeight = 34;
constexpr int kTabsPillPadding = 14;
constexpr std::chrono::milliseconds kTabsRevealDuration{250};

class DayPill : public ToggleTarget {
 public:
  DayPill(QString label, bool selected, QWidget* parent)
      : ToggleTarget(ToggleKind::tab, parent), label_(std::move(label)) {
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label_);
    const QFontMetricsF metrics(kitFont(this, TextStyles::footnoteMedium));
    setFixedSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(label_))) + 2 * kTabsPillPadding,
                 kTabsPillHeight);
  }
  bool selected() const { return isChecked(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedRect(QRectF(rect()), height() / 2.0);
    const HalvorenColors c = colors(this);
    const KitPalette k = kitColors(this);
    p.fillPath(shape, isChecked() ? c.accent : k.fillTertiary);
    const QFont font = kitFont(this, TextStyles::footnoteMedium);
    const double lineHeight = QFontMetricsF(font).height();
    drawText(p, QRectF(0, (height() - lineHeight) / 2, width(), lineHeight + 1), label_, font,
             isChecked() ? c.onAccent : k.labelPrimary,
             {.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop, .wrap = false});
    paintInk(p, shape);
  }

 private:
  QString label_;
};

}  // namespace

QString eventDayTabLabel(const QDate& day, const QDate& today, const QString& todayPrefix,
                         const QString& localeName) {
  if (day == today) return todayPrefix + SkeletonDateFormat(u"MMMd"_s, localeName).format(day);
  return SkeletonDateFormat(u"MMMEd"_s, localeName).format(day);
}

EventDayTabs::~EventDayTabs() = default;

EventDayTabs::EventDayTabs(QWidget* parent) : QWidget(parent) {
  setObjectName(u"event-day-tabs"_s);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The kit's area: the day pills are the stops (the strip is none of its own), scrolled into view as Tab
  // reaches them.
  strip_ = new ScrollPageArea(this);
  strip_->setFrameShape(QFrame::NoFrame);
  strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip_->setWidgetResizable(false);
  strip_->viewport()->setAutoFillBackground(false);
  strip_->setFixedHeight(kTabsPillHeight);
  row_ = new QWidget();
  row_->setAutoFillBackground(false);
  rowLayout_ = new QHBoxLayout(row_);
  rowLayout_->setContentsMargins(kTabsSide, 0, kTabsSide, 0);
  rowLayout_->setSpacing(kTabsGap);
  rowLayout_->setSizeConstraint(QLayout::SetFixedSize);
  setScrollPageWidget(strip_, row_);
  outer->addWidget(strip_);
  setFixedHeight(kTabsPillHeight);
}

void EventDayTabs::setDays(const QList<QDate>& days, std::optional<QDate> selected, const QDate& today) {
  const bool moved = selected != selected_;
  if (days == days_ && selected == selected_ && today == today_ && !pills_.isEmpty()) return;
  days_ = days;
  selected_ = selected;
  today_ = today;
  // The old pills go later (a pill's own tap may have led here); the keyboard on one stays on the new pill
  // of the same day.
  RebuiltPart rebuilt({});
  for (TapTarget* pill : pills_) rebuilt.add(pill);
  pills_.clear();
  const QString prefix = EventsPageStrings::of(this).eventsPageToday(QString());
  const QString locale = textsLocaleName(this);
  QPointer<EventDayTabs> self(this);
  for (const QDate& day : days_) {
    auto* pill =
        new DayPill(eventDayTabLabel(day, today_, prefix, locale), selected_ && *selected_ == day, row_);
    pill->setObjectName(u"event-day-tab-"_s + day.toString(Qt::ISODate));
    pill->setOnTap([self, day] {
      if (self) self->tapped(day);
    });
    rowLayout_->addWidget(pill);
    rebuilt.place(pill);
    pills_.append(pill);
  }
  rebuilt.handBack(row_);
  rebuilt.drop();
  if (moved || isVisible()) revealSelected();
}

TapTarget* EventDayTabs::pill(const QDate& day) const {
  const qsizetype i = days_.indexOf(day);
  return i >= 0 && i < pills_.size() ? pills_.at(i) : nullptr;
}

void EventDayTabs::tapped(const QDate& day) {
  if (selected_ && *selected_ == day) {
    if (onReselect_) onReselect_(day);
  } else if (onSelect_) {
    onSelect_(day);
  }
}

void EventDayTabs::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LocaleChange || pills_.isEmpty()) return;
  // A strip built before it joined the window speaks the window's language once it does.
  const QList<QDate> days = days_;
  days_.clear();
  setDays(days, selected_, today_);
}

void EventDayTabs::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  revealSelected();
}

void EventDayTabs::revealSelected() {
  // After the frame's layout, so the pill has its place in the strip.
  QPointer<EventDayTabs> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self || !self->selected_) return;
    TapTarget* target = self->pill(*self->selected_);
    if (!target) return;
    QScrollBar* bar = self->strip_->horizontalScrollBar();
    const int centre = target->geometry().center().x() - self->strip_->viewport()->width() / 2;
    self->revealFrom_ = bar->value();
    self->revealTo_ = std::clamp(centre, bar->minimum(), bar->maximum());
    if (self->revealFrom_ == self->revealTo_) return;
    if (!self->reveal_) {
      self->reveal_ = std::make_unique<ClockAnimation>(clockOf(self), kTabsRevealDuration);
      self->reveal_->setCurves(easeOutCubic, easeOutCubic);
      EventDayTabs* tabs = self;
      self->reveal_->setOnTick([tabs] {
        const double t = tabs->reveal_->curvedValue();
        tabs->strip_->horizontalScrollBar()->setValue(
            qRound(tabs->revealFrom_ + (tabs->revealTo_ - tabs->revealFrom_) * t));
      });
    }
    self->reveal_->setValue(0);
    self->reveal_->forward();
  });
}

}  // namespace halvoren
