// CheckInTargetChoiceCard: where an ambiguous check-in should go: the event's title, the person, the
// question, one row per offered post (at most 280 px of rows, then they scroll), "Check in" for the selected
// row and "Do not check in". It opens with the result's preferred post selected; rows that cannot be chosen
// (not eligible, or already checked in there) are dimmed and ignore taps.
//
//   auto* card = new CheckInTargetChoiceCard({.result = r, .deskLabel = t.checkInDeskLabel(),
//                                             .onConfirm = confirm, .onSkip = resume}, this);
//
// Keys: "event-checkin-target-choice", "event-checkin-verdict-event", "event-checkin-target-desk",
// "event-checkin-target-session-<id>", "event-checkin-target-preferred", "event-checkin-target-confirm",
// "event-checkin-target-skip". UI thread only.
#pragma once

#include "app/features/events/presentation/checkin/check_in_card_parts.h"

#include <QtCore/QList>

#include <functional>
#include <optional>

namespace halvoren {

class PrimaryButton;
class TapTarget;

struct CheckInTargetChoiceCardArgs {
  EventCheckInResult result;
  QString deskLabel;
  std::function<void(const EventCheckInTargetChoice&)> onConfirm;
  std::function<void()> onSkip;
  std::optional<QString> eventTitle;
};

class CheckInTargetChoiceCard : public CheckInCardSurface {
  Q_OBJECT

 public:
  explicit CheckInTargetChoiceCard(CheckInTargetChoiceCardArgs args, QWidget* parent = nullptr);

  const std::optional<EventCheckInTargetChoice>& selected() const { return selected_; }
  void select(const EventCheckInTargetChoice& choice);

 private:
  void refresh();

  CheckInTargetChoiceCardArgs args_;
  std::optional<EventCheckInTargetChoice> selected_;
  QList<TapTarget*> rows_;
  PrimaryButton* confirm_;
};

}  // namespace halvoren
