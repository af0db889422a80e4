// RegistrationOutcomeScreen: "/registration/outcome", what a registration, an accepted invite or a church
// join ended in: the badge (a check, or an alert for a refused join), the title and message, the checklist of
// what is done and what is left, the next step and, for a pending or refused join, a way back. It keeps no
// state and leaves only by replacing the location, so the back stack never returns to it. Wide windows show
// the column in the sign-in layout (the card at most 460 wide, its back arrow doing what the primary button
// does); narrow ones a third of the way down a plain page.
//
//   auto* screen = new RegistrationOutcomeScreen(container, args);
//
// Keys: "reg-outcome-screen", "reg-outcome-primary", "reg-outcome-skip", "reg-outcome-back-to-vitrine",
// "reg-outcome-title", "reg-outcome-message", "reg-outcome-step-done", "reg-outcome-step-pending". UI thread.
#pragma once

#include "app/features/membership/domain/registration_outcome_args.h"

#include "app/core/ui/common/centred_column_page.h"

#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

class QVBoxLayout;

namespace halvoren {

class RegistrationOutcomeScreen : public QWidget {
  Q_OBJECT

 public:
  RegistrationOutcomeScreen(foundation::ProviderContainer& container, RegistrationOutcomeArgs args,
                            QWidget* parent = nullptr);

  // Where the primary button goes: the church page with the join request, or home.
  static QString proceedLocation(const RegistrationOutcomeArgs& args);

 private:
  void buildTexts();
  void buildSteps();
  void buildButtons();
  void go(const QString& location);

  foundation::ProviderContainer* container_;
  RegistrationOutcomeArgs args_;
  QWidget* column_;
  QVBoxLayout* columnLayout_;
};

// The message of a refused join, by its reason (none: the general one).
QString churchJoinFailureText(std::optional<ChurchJoinErrorReason> reason, const QWidget* context);

}  // namespace halvoren
