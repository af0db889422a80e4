#include "app/features/events/presentation/day_view/schedule_session_row.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/avatar/leader_facepile.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/shown_label_texts.h"
#include "app/features/events/domain/schedule/schedule_texts.h"
#include "app/features/events/domain/schedule/session_types.h"
#include "app/features/events/presentation/day_view/schedule_glyphs.h"
#include "app/features/events/presentation/day_view/schedule_location_line.h"
#include "app/features/events/presentation/day_view/schedule_marks.h"
#include "app/features/events/presentation/day_view/schedule_pills.h"
#include "app/l10n/events_schedule_strings.h"
#include "app/l10n/received_text.h"
#include "app/l10n/texts_locale.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr int kRowMetaIcon = 14;
constexpr int kRowRegisteredIcon = 16;
constexpr int kRowMaxFaces = 3;
constexpr double kRowPastOpacity = 0.45;

QWidget* keyed(QWidget* w, const QString& key) {
  w->setObjectName(key);
  return w;
}

}  // namespace

ScheduleSessionRow::ScheduleSessionRow(EventSession session, const EventSchedule& schedule, QWidget* parent)
    : HalvorenFormRow(QString(), parent), session_(std::move(session)) {
  const QString id = QString::number(session_.id);
  setObjectName(QStringLiteral("event-session-row-") + id);
  setChevron(true);
  if (const EventTrack* track = schedule.trackById(session_.trackId)) track_ = *track;
  if (const EventLocation* location = schedule.locationById(session_.effectiveLocationId))
    location_ = *location;
  const QList<EventSpeaker> responsibles = schedule.responsiblesOf(session_);

  content_ = new QWidget(this);
  content_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 10, 0, 10);
  column->setSpacing(4);

  meta_ = new QWidget(content_);
  column->addWidget(meta_);
  rebuildMeta();

  auto* title = new KitLabel(session_.title, TextStyles::bodyMedium,
                             session_.isTeamOnly() ? KitLabel::ColorOf(&ScheduleColors::secondaryText)
                                                   : KitLabel::ColorOf(&ScheduleColors::primaryText),
                             content_);
  title->setMaxLines(2);
  title->setObjectName(QStringLiteral("event-session-title-") + id);
  column->addWidget(title);

  if (location_) {
    auto* line = new ScheduleLocationLine(*location_, session_.id, QStringLiteral("event-session"),
                                          TextStyles::footnote, &ScheduleColors::secondaryText, kRowMetaIcon,
                                          content_);
    line->setOnOpen([this](const EventLocation& l) {
      if (onOpenLocation_) onOpenLocation_(l);
    });
    column->addWidget(line);
  }

  auto* seats = new KitLabel(QString(), TextStyles::footnote, &ScheduleColors::secondaryText, content_);
  seats->setObjectName(QStringLiteral("event-session-seats-") + id);
  seats->hide();
  column->addWidget(seats);

  if (!responsibles.isEmpty()) {
    QList<FacepileMember> faces;
    for (const EventSpeaker& who : responsibles) {
      responsibleNames_.append(who.name);
      if (faces.size() < kRowMaxFaces)
        faces.append({who.id, who.name.isEmpty() ? QStringLiteral("?") : who.name, who.photoKey});
    }
    auto* people = new QWidget(content_);
    auto* peopleRow = new QHBoxLayout(people);
    peopleRow->setContentsMargins(0, 2, 0, 0);
    peopleRow->setSpacing(8);
    peopleRow->addWidget(
        keyed(new LeaderFacepile(faces, std::nullopt, people), QStringLiteral("event-session-faces-") + id),
        0, Qt::AlignTop);
    auto* names = new KitLabel(receivedRuns(responsibleNames_, u", "), TextStyles::footnote,
                               &ScheduleColors::secondaryText, people);
    names->setMaxLines(2);
    names->setObjectName(QStringLiteral("event-session-responsibles-") + id);
    peopleRow->addWidget(names, 1);
    column->addWidget(people);
  }
  setTitleWidget(content_);
  applyTap();
}

// A row that is over shows at 45 % opacity: a veil of the card's own colour at 55 % over it looks the same on
// the card and costs a fill, where an opacity effect would render the row off screen on every paint.
class ScheduleSessionRow::PastVeil : public QWidget {
 public:
  explicit PastVeil(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QColor veil = ScheduleColors::cardSurface(this);
    veil.setAlphaF(1.0 - kRowPastOpacity);
    p.fillRect(rect(), veil);
  }
};

void ScheduleSessionRow::applyOpacity() {
  const bool past = state_.timeState == ScheduleTimeState::past;
  if (past && !veil_) {
    veil_ = new PastVeil(this);
    veil_->setGeometry(rect());
    veil_->show();
  }
  if (veil_) {
    veil_->setVisible(past);
    veil_->raise();
  }
}

void ScheduleSessionRow::resizeEvent(QResizeEvent* event) {
  HalvorenFormRow::resizeEvent(event);
  if (veil_) veil_->setGeometry(rect());
}

void ScheduleSessionRow::setState(State state) {
  if (state == state_) return;
  const bool metaChanged = state.timeState != state_.timeState || state.registered != state_.registered ||
                           state.conflict != state_.conflict;
  const bool seatsChanged = state.showSeats != state_.showSeats;
  state_ = state;
  if (metaChanged) rebuildMeta();
  applyOpacity();
  if (seatsChanged) {
    auto* seats =
        content_->findChild<KitLabel*>(QStringLiteral("event-session-seats-") + QString::number(session_.id));
    const std::optional<QString> line =
        state_.showSeats ? sessionSeatsLine(EventsScheduleStrings::of(this), session_) : std::nullopt;
    seats->setText(line.value_or(QString()));
    seats->setVisible(line.has_value());
  }
  applyTap();
  update();
}

void ScheduleSessionRow::setOnOpen(std::function<void(const EventSession&)> onOpen) {
  onOpen_ = std::move(onOpen);
  applyTap();
}

void ScheduleSessionRow::setOnOpenLocation(std::function<void(const EventLocation&)> onOpenLocation) {
  onOpenLocation_ = std::move(onOpenLocation);
}

void ScheduleSessionRow::applyTap() {
  if (!onOpen_ || state_.busy) {
    setOnTap({});
    return;
  }
  setOnTap([this] { onOpen_(session_); });
}

void ScheduleSessionRow::rebuildMeta() {
  qDeleteAll(meta_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  delete meta_->layout();
  const QString id = QString::number(session_.id);
  const EventsScheduleStrings texts = EventsScheduleStrings::of(this);
  auto* row = new QHBoxLayout(meta_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  if (track_) {
    row->addWidget(
        keyed(new ScheduleTrackDot(*track_, meta_), QStringLiteral("event-session-track-dot-") + id));
  }
  if (const auto glyph = sessionTypeIcon(session_.type)) {
    row->addWidget(keyed(new ScheduleGlyphView(*glyph, kRowMetaIcon, &ScheduleColors::secondaryText,
                                               IconStyle::regular, meta_),
                         QStringLiteral("event-session-type-icon-") + id));
  }
  QString text = sessionTimeRange(session_, textsLocaleName(this));
  if (const auto label = knownSessionTypeLabel(texts, session_.type)) text += QStringLiteral(" · ") + *label;
  auto* time = new KitLabel(text, TextStyles::footnote, &ScheduleColors::secondaryText, meta_);
  time->setObjectName(QStringLiteral("event-session-meta-") + id);
  time->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  row->addWidget(time, 0);
  if (session_.isTeamOnly()) {
    row->addWidget(keyed(new SchedulePill(texts.eventSessionTeamBadge(), &ScheduleColors::neutralFill,
                                          &ScheduleColors::secondaryText, ScheduleGlyphs::team, meta_),
                         QStringLiteral("event-session-team-badge-") + id));
  }
  if (state_.conflict) {
    row->addWidget(keyed(makeScheduleConflictPill(meta_), QStringLiteral("event-session-conflict-") + id));
  }
  if (state_.timeState == ScheduleTimeState::current) {
    row->addWidget(keyed(makeScheduleNowPill(meta_), QStringLiteral("event-session-now-pill-") + id));
  }
  for (const ScheduleMetaMark& mark : scheduleMetaMarks(QStringLiteral("event-session"), session_)) {
    row->addWidget(keyed(new ScheduleGlyphView(mark.glyph, kRowMetaIcon, &ScheduleColors::tertiaryText,
                                               IconStyle::regular, meta_),
                         mark.key));
  }
  row->addStretch(1);
  if (state_.registered) {
    auto* registered = new ScheduleGlyphView(ScheduleGlyphs::registered, kRowRegisteredIcon,
                                             &ScheduleColors::accent, IconStyle::fill, meta_);
    registered->setSaid(texts.eventScheduleSlotChosen());
    row->addWidget(keyed(registered, QStringLiteral("event-session-registered-") + id));
  }
  for (QWidget* child : meta_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->show();
}

QString ScheduleSessionRow::accessibleText() const {
  // Read as shown, in the order the row's parts were made: its labels and the pills that paint their own
  // words ("Now", "Team", "Overlaps" after the time; "Different address" after the place).
  QStringList parts;
  for (const QWidget* part : content_->findChildren<const QWidget*>()) {
    if (!part->isVisibleTo(this)) continue;
    if (const auto* pill = qobject_cast<const SchedulePill*>(part)) {
      if (!pill->label().trimmed().isEmpty()) parts.append(pill->label());
    } else if (qobject_cast<const KitLabel*>(part)) {
      parts.append(shownLabelTexts(part, this));
    }
  }
  if (state_.registered) parts.append(EventsScheduleStrings::of(this).eventScheduleSlotChosen());
  return parts.join(QStringLiteral(", "));
}

}  // namespace halvoren
