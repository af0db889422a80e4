// SeminarCard: one seminar of a choice slot as a 272 px card (key "event-seminar-card-" + id): type and
// track, title, hall, seats and, for a session that takes sign-ups, its action: "Sign up", or "Pick this
// instead" when it replaces the member's pick (key "event-seminar-card-cta-" + id), else why sign-up is not
// possible (key "event-seminar-card-reason-" + id). A card whose sign-up is not open is dimmed.
//
//   auto* card = new SeminarCard(session, schedule, now, parent);
//   card->setBusy(slotBusy);
//   card->setReplacedIds(chosenIds);
//   card->setOnOpen([this](const EventSession& s) { open(s); });
//   card->setOnSignUp([this](const EventSession& s, const QList<qint64>& replaced) { signUp(s, replaced); });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/features/events/domain/schedule/schedule_entries.h"
#include "app/l10n/events_schedule_strings.h"

#include <functional>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class SeminarCard : public TapTarget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 272;

  SeminarCard(EventSession session, const EventSchedule& schedule, const foundation::DateTime& now,
              QWidget* parent = nullptr);

  void setBusy(bool busy);
  void setReplacedIds(QList<qint64> replacedIds);
  void setOnOpen(std::function<void(const EventSession&)> onOpen);
  void setOnSignUp(std::function<void(const EventSession&, const QList<qint64>& replacedIds)> onSignUp);
  void setOnOpenLocation(std::function<void(const EventLocation&)> onOpenLocation);

  const EventSession& session() const { return session_; }
  std::optional<SessionRegistrationAvailability> availability() const { return availability_; }
  // The action's label ("Sign up", "Pick this instead"), or the reason text; empty without an action.
  QString actionText() const;
  // Read as it shows: its type, title, hall, seats and why sign-up is not possible.
  QString accessibleText() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void addAction(QVBoxLayout* column, const EventsScheduleStrings& texts);
  void updateAction();

  EventSession session_;
  std::optional<SessionRegistrationAvailability> availability_;
  std::optional<foundation::DateTime> opensAt_;
  bool busy_ = false;
  QList<qint64> replacedIds_;
  QWidget* action_ = nullptr;
  std::function<void(const EventSession&)> onOpen_;
  std::function<void(const EventSession&, const QList<qint64>&)> onSignUp_;
};

// "No seats left", "Sign-up opens Mar 5, 10:00", "Sign-up isn't open yet" or "Sign-up is closed".
QString registrationUnavailableLabel(const EventsScheduleStrings& texts,
                                     SessionRegistrationAvailability availability,
                                     const std::optional<foundation::DateTime>& opensAt);

}  // namespace halvoren
