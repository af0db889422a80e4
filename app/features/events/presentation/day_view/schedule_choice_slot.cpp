#include "app/features/events/presentation/day_view/schedule_choice_slot.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/events/application/session_registration_controller.h"
#include "app/features/events/domain/schedule/schedule_texts.h"
#include "app/features/events/presentation/day_view/register_from_schedule.h"
#include "app/features/events/presentation/day_view/schedule_day_view.h"
#include "app/features/events/presentation/day_view/schedule_glyphs.h"
#include "app/features/events/presentation/day_view/schedule_pills.h"
#include "app/features/events/presentation/day_view/schedule_session_row.h"
#include "app/features/events/presentation/day_view/seminar_card.h"
#include "app/l10n/events_data_strings.h"
#include "app/l10n/events_schedule_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

namespace {

constexpr int kStripGap = 8;

// "3 more in parallel" with a caret in the accent colour.
class MoreButton : public TapTarget {
 public:
  MoreButton(QString label, bool expanded, QWidget* parent)
      : TapTarget(parent), label_(std::move(label)), expanded_(expanded) {
    setFixedHeight(32);
    setCursor(Qt::PointingHandCursor);
  }
  const QString& label() const { return label_; }
  QString accessibleText() const override { return label_; }
  // The caret says whether the other sessions show; a reader hears it as the button's state.
  std::optional<bool> accessibleExpanded() const override { return expanded_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = ScheduleColors::accent(this);
    const QFont font = kitFont(this, TextStyles::calloutSemibold);
    p.setFont(font);
    p.setPen(accent);
    const QRectF text(4, 0, width() - 28, height());
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, label_);
    const double advance = QFontMetricsF(font).horizontalAdvance(label_);
    paintIcon(p, QRectF(4 + advance + 6, (height() - 14) / 2.0, 14, 14),
              expanded_ ? ScheduleGlyphs::caretUp : ScheduleGlyphs::caretDown, 14, accent);
  }

 private:
  QString label_;
  bool expanded_;
};

// The horizontal strip of seminar cards: scrolls sideways, all cards as tall as the tallest.
class SeminarStrip : public ScrollPageArea {
 public:
  explicit SeminarStrip(QWidget* parent) : ScrollPageArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    // The strip shows the page behind it.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    content_ = new QWidget(this);
    content_->setAutoFillBackground(false);
    row_ = new QHBoxLayout(content_);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(kStripGap);
    setScrollPageWidget(this, content_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  void add(SeminarCard* card) {
    card->setParent(content_);
    row_->addWidget(card, 0, Qt::AlignTop);
    cards_.append(card);
  }
  void finish() {
    int tallest = 0;
    for (SeminarCard* card : cards_) tallest = std::max(tallest, card->sizeHint().height());
    for (SeminarCard* card : cards_) card->setFixedHeight(tallest);
    content_->adjustSize();
    const int bar = horizontalScrollBar()->sizeHint().height();
    setFixedHeight(tallest + bar);
  }

 protected:
  // A vertical wheel scrolls the page, not the strip.
  void wheelEvent(QWheelEvent* event) override {
    if (std::abs(event->angleDelta().y()) > std::abs(event->angleDelta().x())) {
      event->ignore();
      return;
    }
    ScrollPageArea::wheelEvent(event);
  }

 private:
  QWidget* content_;
  QHBoxLayout* row_;
  QList<SeminarCard*> cards_;
};

SchedulePill* statusPill(const ChoiceStatus& status, const EventsScheduleStrings& texts, QWidget* parent) {
  if (std::holds_alternative<ChoiceNeedsChoice>(status)) {
    return new SchedulePill(texts.eventScheduleSlotPick(), &ScheduleColors::attentionFill,
                            &ScheduleColors::attentionText, std::nullopt, parent);
  }
  if (std::holds_alternative<ChoiceChosen>(status)) {
    return new SchedulePill(texts.eventScheduleSlotChosen(), &ScheduleColors::confirmationFill,
                            &ScheduleColors::confirmationText, std::nullopt, parent);
  }
  if (std::holds_alternative<ChoiceOptional>(status)) {
    return new SchedulePill(texts.eventScheduleSlotOptional(), &ScheduleColors::neutralFill,
                            &ScheduleColors::secondaryText, std::nullopt, parent);
  }
  const auto& unavailable = std::get<ChoiceUnavailable>(status);
  return new SchedulePill(registrationUnavailableLabel(texts, unavailable.reason, unavailable.opensAt),
                          &ScheduleColors::neutralFill, &ScheduleColors::tertiaryText, std::nullopt, parent);
}

}  // namespace

// What the slot draws from its input: the slot is rebuilt only when this changes, so a minute tick that moves
// nothing in the slot repaints nothing.
struct ScheduleChoiceSlot::Shown {
  std::optional<ChoiceStatus> status;
  ScheduleTimeState timeState = ScheduleTimeState::upcoming;
  QList<qint64> chosenIds;
  QList<ScheduleTimeState> rowStates;
  QList<std::optional<SessionRegistrationAvailability>> availabilities;
  QSet<qint64> conflicts;
  bool expanded = false;
  bool busy = false;
  bool operator==(const Shown&) const = default;
};

ScheduleChoiceSlot::ScheduleChoiceSlot(foundation::ProviderContainer& container, qint64 eventId,
                                       ScheduleEntry entry, EventSchedule schedule, QWidget* parent)
    : QWidget(parent),
      container_(container),
      eventId_(eventId),
      entry_(std::move(entry)),
      schedule_(std::move(schedule)),
      scope_(std::make_unique<foundation::ConsumerScope>(container, this)) {
  setObjectName(QStringLiteral("event-schedule-slot-") + QString::number(entry_.id()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  const auto anyLoading = [this] {
    for (const EventSession& s : entry_.sessions) {
      if (scope_->read(sessionRegistrationControllerProvider(SessionRegistrationKey{eventId_, s.id}))
              .isLoading()) {
        return true;
      }
    }
    return false;
  };
  for (const EventSession& session : entry_.sessions) {
    scope_->listen(sessionRegistrationControllerProvider(SessionRegistrationKey{eventId_, session.id}),
                   [this, anyLoading](const auto&, const auto&) {
                     const bool busy = anyLoading();
                     if (busy == busy_) return;
                     busy_ = busy;
                     if (hasInput_) rebuild();
                   });
  }
  // A slot built again while a sign-up of it runs (the schedules reload on every sign-up) starts busy.
  busy_ = anyLoading();
}

ScheduleChoiceSlot::~ScheduleChoiceSlot() = default;

void ScheduleChoiceSlot::setOnToggleExpanded(std::function<void()> onToggleExpanded) {
  onToggleExpanded_ = std::move(onToggleExpanded);
}

void ScheduleChoiceSlot::setOnOpenSession(std::function<void(const EventSession&)> onOpenSession) {
  onOpenSession_ = std::move(onOpenSession);
}

void ScheduleChoiceSlot::setOnOpenLocation(std::function<void(const EventLocation&)> onOpenLocation) {
  onOpenLocation_ = std::move(onOpenLocation);
}

ScheduleChoiceSlot::Shown ScheduleChoiceSlot::shownFor(const Input& input) const {
  Shown shown;
  const EventMySchedule* mine = input.mySchedule ? &*input.mySchedule : nullptr;
  const ChoiceStatus status = choiceStatus(entry_, mine, input.now);
  if (input.showStatus) shown.status = status;
  shown.timeState = timeState(entry_.start(), entry_.end(), input.now);
  if (const auto* chosen = std::get_if<ChoiceChosen>(&status)) shown.chosenIds = chosen->sessionIds;
  for (const EventSession& session : entry_.sessions) {
    shown.rowStates.append(timeState(session.startsAt, session.endsAt, input.now));
    shown.availabilities.append(session.isRegisterable()
                                    ? std::optional(sessionRegistrationAvailability(session, input.now))
                                    : std::nullopt);
    if (input.conflictIds.contains(session.id)) shown.conflicts.insert(session.id);
  }
  shown.expanded = input.expanded;
  shown.busy = busy_;
  return shown;
}

void ScheduleChoiceSlot::setInput(Input input) {
  input_ = std::move(input);
  hasInput_ = true;
  rebuild();
}

void ScheduleChoiceSlot::rebuild() {
  Shown shown = shownFor(input_);
  if (shown_ && *shown_ == shown) return;
  shown_ = std::make_unique<Shown>(std::move(shown));
  // Built again on each change of the member's picks and each fold: the keyboard stays on the control of the
  // same name (the button that unfolded the seminars), and the new controls take the old ones' Tab stops.
  RebuiltPart rebuilt({body_});
  body_ = new QWidget(this);
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  layout()->addWidget(body_);
  const auto placed = qScopeGuard([this, &rebuilt] {
    rebuilt.place(body_);
    rebuilt.handBack(body_);
    rebuilt.drop();
  });

  const EventsScheduleStrings texts = EventsScheduleStrings::of(this);
  const QString id = QString::number(entry_.id());

  column->addWidget(buildHeader());

  const bool busy = shown_->busy;
  const QList<qint64>& chosen = shown_->chosenIds;
  if (chosen.isEmpty()) {
    column->addWidget(buildStrip(entry_.sessions, {}));
    return;
  }
  QList<QWidget*> rows;
  QList<EventSession> others;
  for (qsizetype i = 0; i < entry_.sessions.size(); ++i) {
    const EventSession& session = entry_.sessions[i];
    if (!chosen.contains(session.id)) {
      others.append(session);
      continue;
    }
    auto* row = new ScheduleSessionRow(session, schedule_, body_);
    row->setState({shown_->rowStates[i], true, shown_->conflicts.contains(session.id), true, busy});
    row->setOnOpen([this](const EventSession& s) {
      if (onOpenSession_) onOpenSession_(s);
    });
    row->setOnOpenLocation(onOpenLocation_);
    rows.append(row);
  }
  column->addWidget(new HalvorenFormCard(rows, body_));
  if (others.isEmpty()) return;
  auto* more = new MoreButton(texts.eventScheduleSlotMore(others.size()), shown_->expanded, body_);
  more->setObjectName(QStringLiteral("event-schedule-slot-more-") + id);
  more->setOnTap([this] {
    if (onToggleExpanded_) onToggleExpanded_();
  });
  column->addWidget(more);
  if (shown_->expanded) column->addWidget(buildStrip(others, chosen));
}

// The slot's header: the time, "now" while it runs, and the member's status in it.
QWidget* ScheduleChoiceSlot::buildHeader() {
  const EventsScheduleStrings texts = EventsScheduleStrings::of(this);
  const QString id = QString::number(entry_.id());
  auto* header = new QWidget(body_);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(4, 0, 0, 0);
  headerRow->setSpacing(8);
  auto* time = new KitLabel(scheduleEntryTimeRange(entry_, textsLocaleName(this)), TextStyles::footnoteMedium,
                            &ScheduleColors::secondaryText, header);
  time->setObjectName(QStringLiteral("event-schedule-slot-time-") + id);
  headerRow->addWidget(time);
  if (shown_->timeState == ScheduleTimeState::current) {
    auto* now = makeScheduleNowPill(header);
    now->setObjectName(QStringLiteral("event-schedule-slot-now-") + id);
    headerRow->addWidget(now);
  }
  headerRow->addStretch(1);
  if (shown_->status) {
    auto* pill = statusPill(*shown_->status, texts, header);
    pill->setObjectName(QStringLiteral("event-schedule-slot-status-") + id);
    pill->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    headerRow->addWidget(pill, 0);
  }
  return header;
}

// The seminars to choose from, side by side; signing up to one replaces the `replaced` choices.
QWidget* ScheduleChoiceSlot::buildStrip(const QList<EventSession>& sessions, const QList<qint64>& replaced) {
  const bool busy = shown_->busy;
  auto signUp = [this](const EventSession& session, const QList<qint64>& replacing) {
    // The seminar picked leaves the strip for the slot's picks as the member's schedule comes back, taking
    // its button with it: the keyboard that pressed it goes to the pick's row, not to the day's first
    // control. The whole day is built again then, so the day waits for it.
    if (isAncestorOf(QApplication::focusWidget())) {
      QWidget* day = this;
      for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<ScheduleDayView*>(w)) day = w;
      }
      awaitKeyboard(day, QStringLiteral("event-session-row-") + QString::number(session.id));
    }
    ScheduleRegistrationContext context{&container_, AppOverlay::of(this), EventsScheduleStrings::of(this),
                                        EventsDataStrings::of(this)};
    foundation::spawn(registerFromSchedule(context, eventId_, replacing, session),
                      QStringLiteral("[Events]"));
  };
  auto* strip = new SeminarStrip(body_);
  for (const EventSession& session : sessions) {
    auto* card = new SeminarCard(session, schedule_, input_.now, strip);
    card->setBusy(busy);
    card->setReplacedIds(replaced);
    card->setOnOpen([this](const EventSession& s) {
      if (onOpenSession_) onOpenSession_(s);
    });
    card->setOnSignUp(signUp);
    card->setOnOpenLocation(onOpenLocation_);
    strip->add(card);
  }
  strip->finish();
  return strip;
}

}  // namespace halvoren
