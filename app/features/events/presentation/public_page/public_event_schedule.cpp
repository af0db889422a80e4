#include "app/features/events/presentation/public_page/public_event_schedule.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/tap_target.h"
#include "app/features/events/domain/schedule/session_types.h"
#include "app/features/events/presentation/day_view/schedule_marks.h"
#include "app/features/events/presentation/public_page/public_event_labels.h"
#include "app/features/events/presentation/public_page/public_panel.h"
#include "app/features/events/presentation/widgets/events_glyphs.h"
#include "app/l10n/events_public_strings.h"
#include "app/l10n/events_schedule_strings.h"
#include "app/l10n/received_text.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// A day of the programme: the accent fill when it is the shown day, the neutral one otherwise, and between
// the two (`fill` from 0 to 1) while the shown day changes.
class PublicDayTab : public TapTarget {
 public:
  PublicDayTab(std::function<double()> fill, QWidget* parent) : TapTarget(parent), fill_(std::move(fill)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedRect(QRectF(rect()), height() / 2.0);
    p.fillPath(shape, lerpColor(kitColors(this).fillTertiary, colors(this).accent, fill_()));
    paintInk(p, shape);
  }

 private:
  std::function<double()> fill_;
};

}  // namespace

PublicEventSchedule::~PublicEventSchedule() = default;

PublicEventSchedule::PublicEventSchedule(QList<events::PublicEventSession> sessions,
                                         QList<events::PublicEventSpeaker> speakers,
                                         PublicEventTimeFormat format, QWidget* parent)
    : QWidget(parent),
      sessions_(std::move(sessions)),
      speakers_(std::move(speakers)),
      format_(std::move(format)) {
  days_ = groupPublicSchedule(sessions_, format_.timezone());
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(8);
  render();
}

void PublicEventSchedule::selectDay(int index) {
  if (index < 0 || index >= days_.size()) return;
  selected_ = days_[index].day;
  render();
}

double PublicEventSchedule::tabFill(int index) const {
  if (index < 0 || index >= fillTo_.size()) return 0;
  const double t = fill_ ? fill_->value() : 1.0;
  return fillFrom_[index] + (fillTo_[index] - fillFrom_[index]) * t;
}

void PublicEventSchedule::changeFills(int shown) {
  QList<double> target(days_.size(), 0.0);
  if (shown >= 0 && shown < target.size()) target[shown] = 1.0;
  // The first tabs, and tabs of a new programme, start as they are.
  if (fillTo_.size() != target.size()) {
    fillFrom_ = target;
    fillTo_ = target;
    if (fill_) fill_->setValue(1);
    return;
  }
  if (target == fillTo_) return;
  QList<double> from(target.size());
  for (int i = 0; i < target.size(); ++i) from[i] = tabFill(i);
  fillFrom_ = from;
  fillTo_ = target;
  // Made on first use: by then the schedule sits in the window whose clock it runs on.
  if (!fill_) {
    fill_ = std::make_unique<ClockAnimation>(clockOf(this), kTabFillDuration);
    fill_->setOnTick([this] {
      for (QWidget* tab : std::as_const(tabs_)) tab->update();
    });
  }
  fill_->setValue(0);
  fill_->forward();
}

namespace {

// Each widget of `layout` and of the row layouts in it (the day tabs' row), in their order.
QList<QWidget*> widgetsOf(QLayout* layout) {
  QList<QWidget*> out;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (QWidget* w = item->widget()) out << w;
    if (QLayout* row = item->layout()) out << widgetsOf(row);
  }
  return out;
}

}  // namespace

void PublicEventSchedule::render() {
  // The old programme goes later, its day tab's tap may be running; the keyboard on a day tab stays on the
  // new tab of the same day.
  RebuiltPart rebuilt({});
  for (QWidget* w : widgetsOf(layout_)) rebuilt.add(w);
  while (QLayoutItem* item = layout_->takeAt(0)) {
    if (QLayout* l = item->layout()) {
      while (QLayoutItem* inner = l->takeAt(0)) delete inner;
    }
    delete item;
  }
  fillProgramme();
  for (QWidget* w : widgetsOf(layout_)) rebuilt.place(w);
  rebuilt.handBack(this);
  rebuilt.drop();
}

void PublicEventSchedule::fillProgramme() {
  const EventsPublicStrings t = EventsPublicStrings::of(this);
  layout_->addWidget(publicEventSectionLabel(t.eventsPublicProgramme(), this));
  // Known by its key only while it holds a programme.
  setObjectName(days_.isEmpty() ? QString() : u"public-event-schedule"_s);
  if (days_.isEmpty()) {
    KitLabel* empty = publicEventLabel(
        t.eventsPublicProgrammeEmpty(), TextStyles::callout,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
    empty->setObjectName(u"public-event-schedule-empty"_s);
    layout_->addWidget(empty);
    return;
  }
  int shown = 0;
  for (int i = 0; i < days_.size(); ++i) {
    if (selected_ && days_[i].day == *selected_) shown = i;
  }
  changeFills(shown);
  tabs_.clear();
  if (days_.size() >= 2) addDayTabs();
  const PublicScheduleDay& day = days_[shown];
  layout_->addWidget(publicEventLabel(
      format_.dayHeader(day.firstStart), TextStyles::headline,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, this, 1));
  for (const PublicScheduleTrack& track : day.tracks) {
    const QString title = track.title.value_or(QString()).trimmed();
    if (!title.isEmpty())
      layout_->addWidget(publicEventLabel(
          title, TextStyles::caption, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this, 1));
    for (const PublicScheduleItem& item : track.items) {
      QWidget* card = buildSessionCard(item);
      layout_->addWidget(card);
    }
  }
}

// A tab per day; a tap shows that day from a later turn, the tab being inside its own tap.
void PublicEventSchedule::addDayTabs() {
  auto* tabs = new QHBoxLayout();
  tabs->setSpacing(6);
  for (int i = 0; i < days_.size(); ++i) {
    const auto fill = [this, i] { return tabFill(i); };
    auto* tab = new PublicDayTab(fill, this);
    tab->setObjectName(u"public-event-day-tab-"_s + QString::number(i));
    tabs_.append(tab);
    auto* inner = new QHBoxLayout(tab);
    inner->setContentsMargins(14, 6, 14, 6);
    inner->addWidget(publicEventLabel(
        format_.dayTab(days_[i].firstStart), TextStyles::footnoteMedium,
        [fill](const QWidget* w) { return lerpColor(kitColors(w).labelPrimary, colors(w).onAccent, fill()); },
        tab, 1));
    tab->setOnTap([this, i] {
      QMetaObject::invokeMethod(
          this, [this, i] { selectDay(i); }, Qt::QueuedConnection);
    });
    tabs->addWidget(tab);
  }
  tabs->addStretch(1);
  layout_->addLayout(tabs);
}

// A session's card: its time and type, title, speakers and place, and the times of its parts.
QWidget* PublicEventSchedule::buildSessionCard(const PublicScheduleItem& item) {
  const EventsScheduleStrings texts = EventsScheduleStrings::of(this);
  const events::PublicEventSession& s = item.session;
  auto* card = new PublicPanel(this);
  card->setObjectName(u"public-session-"_s + QString::number(s.id));
  auto* inner = new QVBoxLayout(card);
  inner->setContentsMargins(14, 10, 14, 10);
  inner->setSpacing(2);
  auto* firstRow = new QHBoxLayout;
  firstRow->setContentsMargins(0, 0, 0, 0);
  firstRow->setSpacing(4);
  firstRow->addWidget(publicEventLabel(
      format_.timeRange(s.startsAt, s.endsAt), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, card, 1));
  const auto tertiary = [](const QWidget* w) { return kitColors(w).labelTertiary; };
  if (const std::optional<char32_t> glyph = sessionTypeIcon(s.type)) {
    auto* icon = new ScheduleGlyphView(*glyph, 14, tertiary, IconStyle::regular, card);
    icon->setObjectName(u"public-session-type-icon-"_s + QString::number(s.id));
    firstRow->addWidget(icon, 0, Qt::AlignVCenter);
  }
  if (std::optional<QString> label = publicSessionTypeLabel(texts, s.type))
    firstRow->addWidget(publicEventLabel(*label, TextStyles::footnote, tertiary, card, 1));
  firstRow->addStretch(1);
  inner->addLayout(firstRow);
  inner->addWidget(publicEventLabel(
      s.title, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, card, 3));
  QStringList names;
  for (const auto& speaker : resolvePublicSpeakers(s.speakerIds, speakers_)) names << speaker.name;
  QStringList meta;
  if (!names.isEmpty()) meta << receivedRuns(names, u", ");
  const QString where = s.locationName.value_or(QString()).trimmed();
  if (!where.isEmpty()) meta << receivedRun(where);
  if (!meta.isEmpty())
    inner->addWidget(publicEventLabel(
        meta.join(u" · "_s), TextStyles::footnote,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, card));
  for (const events::PublicEventSession& part : item.parts) {
    KitLabel* line = publicEventLabel(
        format_.time(part.startsAt) + u"–"_s + format_.time(part.endsAt) + u" · "_s + receivedRun(part.title),
        TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, card);
    line->setContentsMargins(12, 0, 0, 0);
    inner->addWidget(line);
  }
  return card;
}

}  // namespace halvoren
