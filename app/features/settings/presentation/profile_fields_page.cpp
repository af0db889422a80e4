#include "app/features/settings/presentation/profile_fields_page.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/features/settings/presentation/profile_screen_parts.h"

#include <QtCore/QPointer>

namespace halvoren {

std::shared_ptr<EditProfileController> ProfileFieldsPage::controller() const {
  return scope_.read(editProfileControllerProvider.notifier());
}

void ProfileFieldsPage::followController() {
  QPointer<ProfileFieldsPage> self(this);
  scope_.watch(editProfileControllerProvider, [self](const EditProfileState& state) {
    if (!self) return;
    self->state_ = state;
    if (self->formBuilt()) self->render();
  });
  state_ = controller()->state();
  render();
}

QCoro::Task<> ProfileFieldsPage::submit() {
  if (!state_.canSave()) co_return;
  auto alive = lifetime_.token();
  auto controller = this->controller();
  EditProfileMessages messages = editProfileMessages(this);
  const EditProfileSubmitOutcome outcome = co_await controller->submit(std::move(messages));
  if (!alive) co_return;
  if (outcome == EditProfileSubmitOutcome::success || outcome == EditProfileSubmitOutcome::noChange)
    co_await BackNavigation::popOrHome(scope_.container(), this);
}

QCoro::Task<> ProfileFieldsPage::back() {
  auto alive = lifetime_.token();
  if (formBuilt() && state_.isDirty()) {
    const bool discard = co_await askDiscardProfileChanges(this);
    if (!alive || !discard) co_return;
  }
  co_await BackNavigation::popOrHome(scope_.container(), this);
}

}  // namespace halvoren
