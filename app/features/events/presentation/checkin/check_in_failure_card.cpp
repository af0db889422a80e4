#include "app/features/events/presentation/checkin/check_in_failure_card.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/l10n/events_checkin_strings.h"

#include "foundation/async/clock.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

CheckInFailureCard::CheckInFailureCard(const QString& message, std::function<void()> onContinue,
                                       std::optional<std::chrono::milliseconds> retryAfter,
                                       std::shared_ptr<foundation::Clock> clock, QWidget* parent)
    : CheckInCardSurface(parent), onContinue_(std::move(onContinue)), clock_(std::move(clock)) {
  setObjectName(u"event-checkin-failure"_s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 24, 20, 20);
  column->setSpacing(16);
  auto* text = new KitLabel(
      message, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
  text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  text->setMaxLines(0);
  text->setObjectName(u"event-checkin-failure-text"_s);
  column->addWidget(text);
  button_ = new PrimaryButton(QString(), this);
  button_->setObjectName(u"event-checkin-failure-continue"_s);
  column->addWidget(button_);
  remaining_ = checkInCountdownStart(retryAfter);
  if (remaining_ > 0 && clock_) ticker_ = clock_->periodic(1s, [this] { tick(); });
  updateButton();
}

void CheckInFailureCard::tick() {
  if (remaining_ > 1) {
    --remaining_;
  } else {
    ticker_.cancel();
    remaining_ = 0;
  }
  updateButton();
}

void CheckInFailureCard::updateButton() {
  const EventsCheckinStrings t = EventsCheckinStrings::of(parentWidget() ? parentWidget() : this);
  if (remaining_ > 0) {
    button_->setLabel(t.checkInWait(remaining_));
    button_->setOnPressed({});
  } else {
    button_->setLabel(t.checkInContinue());
    button_->setOnPressed(onContinue_);
  }
}

}  // namespace halvoren
