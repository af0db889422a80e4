// CheckInFailureCard: one failed check-in operation on the card surface: its text and Continue. After a rate
// limit the button counts the wait down first ("Wait 60s", one second at a time, disabled) on the given
// clock; the countdown starts from the whole seconds of the wait, at least 1 and at most 999.
//
//   auto* card = new CheckInFailureCard(text, resume, failed.retryAfter, clock, this);
//
// Keys: "event-checkin-failure", "event-checkin-failure-continue". The ticker ends with the card.
// UI thread only.
#pragma once

#include "app/features/events/presentation/checkin/check_in_card_parts.h"

#include "foundation/async/timer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class Clock;
}  // namespace foundation

class PrimaryButton;

class CheckInFailureCard : public CheckInCardSurface {
  Q_OBJECT

 public:
  CheckInFailureCard(const QString& message, std::function<void()> onContinue,
                     std::optional<std::chrono::milliseconds> retryAfter,
                     std::shared_ptr<foundation::Clock> clock, QWidget* parent = nullptr);

  int remaining() const { return remaining_; }

 private:
  void tick();
  void updateButton();

  std::function<void()> onContinue_;
  std::shared_ptr<foundation::Clock> clock_;
  PrimaryButton* button_;
  int remaining_ = 0;
  foundation::Timer ticker_;
};

}  // namespace halvoren
