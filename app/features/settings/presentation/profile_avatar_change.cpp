#include "app/features/settings/presentation/profile_avatar_change.h"

#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/sheets/photo_action_sheet.h"
#include "app/features/settings/application/edit_profile_controller.h"
#include "app/features/settings/presentation/profile_screen_parts.h"
#include "app/l10n/settings_profile_strings.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

using namespace Qt::StringLiterals;

namespace halvoren {

QCoro::Task<> changeProfileAvatar(QWidget* screen, foundation::ProviderContainer& container) {
  QPointer<QWidget> shown(screen);
  const SettingsProfileStrings s = SettingsProfileStrings::of(screen);
  // Named first: g++ 12 destroys a braced temporary inside a co_await expression twice.
  PhotoActionSheetTexts texts{.title = s.settingsProfilePhotoTitle(),
                              .choose = s.settingsProfilePhotoChoose(),
                              .remove = QString(),
                              .cancel = s.settingsProfileCancel()};
  const std::optional<PhotoSheetAction> action =
      co_await showPhotoActionSheet(screen, std::move(texts), u"settings-profile-photo"_s, false);
  if (!shown || action != PhotoSheetAction::choose) co_return;
  const EditProfileMessages messages = editProfileMessages(shown);
  // The listener keeps the controller (and what it picked) alive until this operation ends, on every way out.
  foundation::Subscription keepAlive = container.listen(editProfileControllerProvider, [](auto, auto) {});
  auto controller = container.read(editProfileControllerProvider.notifier());
  co_await controller->pickAvatar();
  if (!shown) co_return;
  if (const std::optional<QString> refusal = avatarRefusalText(controller->state().avatarRefusal, shown)) {
    showAppToast(shown, *refusal, {.kind = FeedbackKind::error});
    co_return;
  }
  if (!controller->state().pickedAvatarBytes) co_return;
  const EditProfileSubmitOutcome outcome = co_await controller->submit(messages);
  if (!shown) co_return;
  if (outcome == EditProfileSubmitOutcome::failure)
    showAppToast(shown, controller->state().inlineError.value_or(messages.fallback),
                 {.kind = FeedbackKind::error});
}

}  // namespace halvoren
