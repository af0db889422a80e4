#include "app/features/events/presentation/day_view/seminar_card.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/shown_label_texts.h"
#include "app/features/events/application/session_registration_texts.h"
#include "app/features/events/domain/schedule/schedule_texts.h"
#include "app/features/events/domain/schedule/session_types.h"
#include "app/features/events/presentation/day_view/schedule_location_line.h"
#include "app/features/events/presentation/day_view/schedule_marks.h"
#include "app/features/events/presentation/day_view/schedule_pills.h"
#include "app/l10n/events_schedule_strings.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr int kCardIcon = 14;
constexpr int kCardActionHeight = 36;
constexpr double kCardRadius = 18;

// The card's sign-up capsule: neutral fill, the label in the accent colour (tertiary while the slot is busy).
class CardButton : public TapTarget {
 public:
  explicit CardButton(QWidget* parent) : TapTarget(parent) {
    setFixedHeight(kCardActionHeight);
    setCursor(Qt::PointingHandCursor);
  }
  void setLabel(const QString& label, bool busy) {
    label_ = label;
    busy_ = busy;
    update();
  }
  const QString& label() const { return label_; }
  // Read as the words it paints.
  QString accessibleText() const override { return label_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCardActionHeight / 2.0, kCardActionHeight / 2.0);
    p.fillPath(shape, ScheduleColors::neutralFill(this));
    p.setFont(kitFont(this, TextStyles::calloutSemibold));
    p.setPen(busy_ ? ScheduleColors::tertiaryText(this) : ScheduleColors::accent(this));
    p.drawText(rect(), Qt::AlignCenter, label_);
    paintInk(p, shape);
  }

 private:
  QString label_;
  bool busy_ = false;
};

// The line over the card's title: the track's dot, the kind's icon and name (or the time), and the marks.
QWidget* seminarMetaLine(const EventSession& session, const EventSchedule& schedule,
                         const KitLabel::ColorOf& metaColor, const EventsScheduleStrings& texts,
                         QWidget* parent) {
  const QString id = QString::number(session.id);
  auto* meta = new QWidget(parent);
  meta->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* metaRow = new QHBoxLayout(meta);
  metaRow->setContentsMargins(0, 0, 0, 0);
  metaRow->setSpacing(6);
  if (const EventTrack* track = schedule.trackById(session.trackId)) {
    auto* dot = new ScheduleTrackDot(*track, meta);
    dot->setObjectName(QStringLiteral("event-seminar-card-track-dot-") + id);
    metaRow->addWidget(dot);
  }
  if (const auto glyph = sessionTypeIcon(session.type))
    metaRow->addWidget(new ScheduleGlyphView(*glyph, kCardIcon, metaColor, IconStyle::regular, meta));
  auto* label = new KitLabel(
      knownSessionTypeLabel(texts, session.type).value_or(sessionTimeRange(session, texts.localeName())),
      TextStyles::footnoteMedium, metaColor, meta);
  metaRow->addWidget(label, 1);
  for (const ScheduleMetaMark& mark : scheduleMetaMarks(QStringLiteral("event-seminar-card"), session)) {
    auto* icon =
        new ScheduleGlyphView(mark.glyph, kCardIcon, &ScheduleColors::tertiaryText, IconStyle::regular, meta);
    icon->setObjectName(mark.key);
    metaRow->addWidget(icon);
  }
  return meta;
}

}  // namespace

QString registrationUnavailableLabel(const EventsScheduleStrings& texts,
                                     SessionRegistrationAvailability availability,
                                     const std::optional<foundation::DateTime>& opensAt) {
  switch (availability) {
    case SessionRegistrationAvailability::soldOut:
      return texts.eventScheduleSoldOut();
    case SessionRegistrationAvailability::notYetOpen:
      if (opensAt) return texts.eventScheduleOpensAt(formatRegistrationMoment(*opensAt, texts.localeName()));
      return texts.eventScheduleNotYetOpen();
    case SessionRegistrationAvailability::open:
    case SessionRegistrationAvailability::closed:
      break;
  }
  return texts.eventScheduleClosed();
}

SeminarCard::SeminarCard(EventSession session, const EventSchedule& schedule, const foundation::DateTime& now,
                         QWidget* parent)
    : TapTarget(parent), session_(std::move(session)) {
  const QString id = QString::number(session_.id);
  setObjectName(QStringLiteral("event-seminar-card-") + id);
  setFixedWidth(kWidth);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  if (session_.isRegisterable()) {
    availability_ = sessionRegistrationAvailability(session_, now);
    opensAt_ = session_.registrationOpensAt;
  }
  const bool dimmed = availability_ && *availability_ != SessionRegistrationAvailability::open;
  const KitLabel::ColorOf titleColor = dimmed ? KitLabel::ColorOf(&ScheduleColors::tertiaryText)
                                              : KitLabel::ColorOf(&ScheduleColors::primaryText);
  const KitLabel::ColorOf metaColor = dimmed ? KitLabel::ColorOf(&ScheduleColors::tertiaryText)
                                             : KitLabel::ColorOf(&ScheduleColors::secondaryText);
  const EventsScheduleStrings texts = EventsScheduleStrings::of(parent);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(6);

  column->addWidget(seminarMetaLine(session_, schedule, metaColor, texts, this));

  auto* title = new KitLabel(session_.title, TextStyles::headline, titleColor, this);
  title->setMaxLines(2);
  title->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(title);

  if (const EventLocation* location = schedule.locationById(session_.effectiveLocationId)) {
    column->addWidget(new ScheduleLocationLine(*location, session_.id, QStringLiteral("event-seminar-card"),
                                               TextStyles::footnote, metaColor, kCardIcon, this));
  }
  if (availability_) {
    if (const auto seats = sessionSeatsLine(texts, session_)) {
      auto* line = new KitLabel(*seats, TextStyles::footnote, metaColor, this);
      line->setObjectName(QStringLiteral("event-seminar-card-seats-") + id);
      line->setAttribute(Qt::WA_TransparentForMouseEvents);
      column->addWidget(line);
    }
  }
  column->addStretch(1);
  if (availability_) addAction(column, texts);
  updateAction();
}

// Sign up while registration is open, else the reason it is not.
void SeminarCard::addAction(QVBoxLayout* column, const EventsScheduleStrings& texts) {
  const QString id = QString::number(session_.id);
  if (*availability_ == SessionRegistrationAvailability::open) {
    auto* button = new CardButton(this);
    button->setObjectName(QStringLiteral("event-seminar-card-cta-") + id);
    action_ = button;
  } else {
    auto* reason = new KitLabel(registrationUnavailableLabel(texts, *availability_, opensAt_),
                                TextStyles::footnote, &ScheduleColors::tertiaryText, this);
    reason->setMaxLines(2);
    reason->setFixedHeight(kCardActionHeight);
    reason->setAlignment(Qt::AlignCenter);
    reason->setObjectName(QStringLiteral("event-seminar-card-reason-") + id);
    reason->setAttribute(Qt::WA_TransparentForMouseEvents);
    action_ = reason;
  }
  column->addWidget(action_);
}

void SeminarCard::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  updateAction();
}

void SeminarCard::setReplacedIds(QList<qint64> replacedIds) {
  if (replacedIds == replacedIds_) return;
  replacedIds_ = std::move(replacedIds);
  updateAction();
}

void SeminarCard::setOnOpen(std::function<void(const EventSession&)> onOpen) {
  onOpen_ = std::move(onOpen);
  if (onOpen_) {
    setOnTap([this] { onOpen_(session_); });
  } else {
    setOnTap({});
  }
}

void SeminarCard::setOnSignUp(std::function<void(const EventSession&, const QList<qint64>&)> onSignUp) {
  onSignUp_ = std::move(onSignUp);
  updateAction();
}

void SeminarCard::setOnOpenLocation(std::function<void(const EventLocation&)> onOpenLocation) {
  for (auto* line : findChildren<ScheduleLocationLine*>()) line->setOnOpen(onOpenLocation);
}

QString SeminarCard::accessibleText() const { return shownLabelTexts(this).join(QStringLiteral(", ")); }

QString SeminarCard::actionText() const {
  if (auto* button = dynamic_cast<CardButton*>(action_)) return button->label();
  if (auto* reason = dynamic_cast<KitLabel*>(action_)) return reason->text();
  return {};
}

void SeminarCard::updateAction() {
  auto* button = dynamic_cast<CardButton*>(action_);
  if (!button) return;
  const EventsScheduleStrings texts = EventsScheduleStrings::of(this);
  button->setLabel(replacedIds_.isEmpty() ? texts.eventSeminarSignUp() : texts.eventSeminarPickInstead(),
                   busy_);
  // A busy slot swallows the tap on its actions (it does not fall through to opening the session).
  button->setOnTap([this] {
    if (busy_ || !onSignUp_) return;
    onSignUp_(session_, replacedIds_);
  });
}

void SeminarCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
  p.fillPath(shape, ScheduleColors::cardSurface(this));
  paintInk(p, shape);
}

}  // namespace halvoren
