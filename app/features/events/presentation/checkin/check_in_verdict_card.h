// CheckInVerdictCard: the server's verdict on one check-in on the card surface: the event's title, the
// person, the payment tag, the verdict's tone banner, the payment-pending and over-capacity banners when
// they apply, the post's line, "Session attendance recorded", then Continue, or "Register and check in"
// with Continue under it, and "Undo check-in" when an undo is offered.
//
//   auto* card = new CheckInVerdictCard({.result = r, .details = d, .onContinue = resume,
//                                        .onRevoke = undo}, this);
//
// Keys: "event-checkin-verdict" and its "-event", "-name", "-category", "-payment", "-over-capacity",
// "-target", "-continue", "-register", "-revoke". UI thread only.
#pragma once

#include "app/features/events/presentation/checkin/check_in_card_parts.h"
#include "app/features/events/presentation/checkin/check_in_texts.h"

#include <functional>

namespace halvoren {

struct CheckInVerdictCardArgs {
  EventCheckInResult result;
  CheckInCardDetails details;
  std::function<void()> onContinue;
  std::function<void()> onRegister;  // empty: not offered
  std::function<void()> onRevoke;    // empty: not offered
};

class CheckInVerdictCard : public CheckInCardSurface {
  Q_OBJECT

 public:
  explicit CheckInVerdictCard(CheckInVerdictCardArgs args, QWidget* parent = nullptr);

  const EventCheckInResult& result() const { return args_.result; }

 private:
  CheckInVerdictCardArgs args_;
};

// The removed check-in: the name, "Check-in removed", what it means, Continue.
// Keys: "event-checkin-revoked", "-name", "-continue".
class CheckInRevokedCard : public CheckInCardSurface {
  Q_OBJECT

 public:
  CheckInRevokedCard(const std::optional<QString>& displayName, std::function<void()> onContinue,
                     QWidget* parent = nullptr);
};

}  // namespace halvoren
