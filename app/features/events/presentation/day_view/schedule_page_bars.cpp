#include "app/features/events/presentation/day_view/schedule_page_bars.h"

#include "app/core/theme/feedback_kind.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/features/events/presentation/day_view/schedule_glyphs.h"
#include "app/features/events/presentation/day_view/schedule_pills.h"
#include "app/l10n/events_schedule_strings.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr int kBarArrow = 16;
constexpr double kBarRadius = 14;

// A text button in the accent colour.
class BarTextButton : public TapTarget {
 public:
  BarTextButton(QString label, QWidget* parent) : TapTarget(parent), label_(std::move(label)) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override {
    const QFontMetricsF metrics(kitFont(this, TextStyles::calloutSemibold));
    return QSize(static_cast<int>(metrics.horizontalAdvance(label_)) + 24, 36);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(kitFont(this, TextStyles::calloutSemibold));
    p.setPen(ScheduleColors::accent(this));
    p.drawText(rect(), Qt::AlignCenter, label_);
  }

 private:
  QString label_;
};

}  // namespace

QString daySummaryText(const EventsScheduleStrings& texts, const DaySummary& summary) {
  const QString picks = summary.needsChoiceCount < 1
                            ? texts.eventScheduleAllPicked()
                            : texts.eventScheduleDaySummaryNeedsChoice(summary.needsChoiceCount);
  return texts.eventScheduleYourDay() + QStringLiteral(": ") +
         texts.eventScheduleDaySummaryItems(summary.itemCount) + QStringLiteral(" · ") + picks;
}

ScheduleDaySummaryBar::ScheduleDaySummaryBar(DaySummary summary, QWidget* parent)
    : TapTarget(parent), summary_(std::move(summary)) {
  setObjectName(QStringLiteral("event-schedule-day-summary"));
  label_ = new KitLabel(QString(), TextStyles::footnoteMedium, &ScheduleColors::secondaryText, this);
  label_->setMaxLines(2);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 14, 10);
  row->addWidget(label_, 1);
  row->addSpacing(kBarArrow + 4);
  refresh();
}

void ScheduleDaySummaryBar::setSummary(DaySummary summary) {
  if (summary == summary_) return;
  summary_ = std::move(summary);
  refresh();
}

void ScheduleDaySummaryBar::setOnJump(std::function<void(int)> onJump) {
  onJump_ = std::move(onJump);
  refresh();
}

QString ScheduleDaySummaryBar::text() const { return label_->text(); }

void ScheduleDaySummaryBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) refresh();
  TapTarget::changeEvent(event);
}

void ScheduleDaySummaryBar::refresh() {
  label_->setText(daySummaryText(EventsScheduleStrings::of(this), summary_));
  if (summary_.firstNeedsChoiceIndex && onJump_) {
    setCursor(Qt::PointingHandCursor);
    setOnTap([this] { onJump_(*summary_.firstNeedsChoiceIndex); });
  } else {
    unsetCursor();
    setOnTap({});
  }
  update();
}

void ScheduleDaySummaryBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kBarRadius, kBarRadius);
  p.fillPath(shape, ScheduleColors::neutralFill(this));
  if (summary_.firstNeedsChoiceIndex) {
    paintIcon(p, QRectF(width() - 14 - kBarArrow, (height() - kBarArrow) / 2.0, kBarArrow, kBarArrow),
              ScheduleGlyphs::arrowRight, kBarArrow, ScheduleColors::accent(this));
  }
  paintInk(p, shape);
}

namespace {

// Texts are chosen when the children are built; a bar built before it joined its window builds them again.
void clearChildren(QWidget* w) {
  qDeleteAll(w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  delete w->layout();
}

}  // namespace

ScheduleMyScheduleFailedBar::ScheduleMyScheduleFailedBar(std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent), onRetry_(std::move(onRetry)) {
  setObjectName(QStringLiteral("event-schedule-my-failed"));
  build();
}

void ScheduleMyScheduleFailedBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) build();
}

void ScheduleMyScheduleFailedBar::build() {
  clearChildren(this);
  const EventsScheduleStrings texts = EventsScheduleStrings::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new FeedbackInline(FeedbackKind::warning, texts.eventScheduleMyFailed(), this), 1);
  auto* retry = new BarTextButton(texts.eventScheduleRetry(), this);
  retry->setObjectName(QStringLiteral("event-schedule-my-retry"));
  retry->setOnTap([this] {
    if (onRetry_) onRetry_();
  });
  row->addWidget(retry, 0);
}

ScheduleNoScheduleStub::ScheduleNoScheduleStub(QWidget* parent) : QWidget(parent) { build(); }

void ScheduleNoScheduleStub::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) build();
}

void ScheduleNoScheduleStub::build() {
  clearChildren(this);
  const EventsScheduleStrings texts = EventsScheduleStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 48, 24, 48);
  column->setSpacing(10);
  column->addStretch(1);
  class BigIcon : public QWidget {
   public:
    explicit BigIcon(QWidget* parent) : QWidget(parent) { setFixedSize(56, 56); }

   protected:
    void paintEvent(QPaintEvent*) override {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      paintIcon(p, rect(), ScheduleGlyphs::noProgramme, 48, ScheduleColors::tertiaryText(this));
    }
  };
  column->addWidget(new BigIcon(this), 0, Qt::AlignHCenter);
  auto* title = new KitLabel(texts.eventScheduleNoDaysTitle(), TextStyles::headline,
                             &ScheduleColors::primaryText, this);
  title->setObjectName(QStringLiteral("event-schedule-no-days-stub"));
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  auto* text = new KitLabel(texts.eventScheduleNoDaysText(), TextStyles::callout,
                            &ScheduleColors::secondaryText, this);
  text->setMaxLines(3);
  text->setAlignment(Qt::AlignCenter);
  column->addWidget(text);
  column->addStretch(1);
}

}  // namespace halvoren
