#include "app/features/chat/presentation/group_info/group_info_messages.h"

#include "app/core/navigation/app_router.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/l10n/chat_group_info_strings.h"

#include "foundation/di/provider_container.h"
#include "foundation/router/router.h"

namespace halvoren {

std::optional<QString> groupOutcomeMessage(GroupActionOutcome outcome, const ChatGroupInfoStrings& s) {
  switch (outcome) {
    case GroupActionOutcome::success:
    case GroupActionOutcome::leftGroup:
    case GroupActionOutcome::chatDeleted:
      return std::nullopt;
    case GroupActionOutcome::lastOwner:
      return s.chatInfoLastOwner();
    case GroupActionOutcome::notOwner:
      return s.groupInfoNotOwner();
    case GroupActionOutcome::notAdminOrOwner:
      return s.groupInfoNotAdminOrOwner();
    case GroupActionOutcome::notEligible:
      return s.groupInfoNotEligible();
    case GroupActionOutcome::chatOrgManaged:
      return s.groupInfoOrgManaged();
    case GroupActionOutcome::taskChatRosterManaged:
      return s.groupInfoTaskRosterManaged();
    case GroupActionOutcome::notParticipant:
    case GroupActionOutcome::failure:
      return s.chatInfoSomethingWrong();
  }
  return s.chatInfoSomethingWrong();
}

void showGroupOutcome(foundation::ProviderContainer& container, const QPointer<AppOverlay>& overlay,
                      GroupActionOutcome outcome, const ChatGroupInfoStrings& s) {
  if (outcome == GroupActionOutcome::leftGroup || outcome == GroupActionOutcome::chatDeleted) {
    container.read(appRouterProvider)->go(QStringLiteral("/home"));
    return;
  }
  if (auto text = groupOutcomeMessage(outcome, s)) {
    showAppToastVia(overlay.data(), *text, {.kind = FeedbackKind::error});
  }
}

}  // namespace halvoren
