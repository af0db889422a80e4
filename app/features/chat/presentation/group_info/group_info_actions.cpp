#include "app/features/chat/presentation/group_info/group_info_actions.h"

#include "app/features/contacts/application/person_profile_opener.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/chat/application/manage/group_info_controller.h"
#include "app/features/chat/presentation/folder_views/chat_action_sheet.h"
#include "app/features/chat/presentation/group_info/chat_info_sheets.h"
#include "app/features/chat/presentation/group_info/group_info_messages.h"
#include "app/features/chat/presentation/list_rows/chat_row_action_runner.h"
#include "app/l10n/chat_group_info_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kGroupActionsArea = u"[GroupInfo]"_s;

std::shared_ptr<GroupInfoController> groupController(const GroupInfoContext& ctx) {
  return ctx.container->read(groupInfoControllerProvider(ctx.chatId).notifier());
}

GroupInfoState groupState(const GroupInfoContext& ctx) {
  return ctx.container->read(groupInfoControllerProvider(ctx.chatId));
}

QString participantActionKey(ParticipantAction action) {
  switch (action) {
    case ParticipantAction::openProfile:
      return u"group-participant-action-profile"_s;
    case ParticipantAction::toggleAdmin:
      return u"group-participant-action-admin"_s;
    case ParticipantAction::transferOwnership:
      return u"group-participant-action-transfer"_s;
    case ParticipantAction::permissions:
      return u"group-participant-action-permissions"_s;
    case ParticipantAction::remove:
      return u"group-participant-action-remove"_s;
  }
  return {};
}

// Runs `change` and tells its outcome, unless the screen is gone by then.
QCoro::Task<> runGroupChange(GroupInfoContext ctx, QCoro::Task<GroupActionOutcome> change) {
  const QPointer<AppOverlay> overlay = AppOverlay::of(ctx.screen);
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(ctx.screen);
  const GroupActionOutcome outcome = co_await std::move(change);
  if (!ctx.screen) co_return;
  showGroupOutcome(*ctx.container, overlay, outcome, s);
}

}  // namespace

QList<ParticipantAction> participantActions(bool canManageRoles, bool canManageParticipants,
                                            const ChatParticipantInfo& participant) {
  QList<ParticipantAction> actions{ParticipantAction::openProfile};
  const bool owner = participant.role == GroupRole::owner;
  if (canManageRoles && !owner)
    actions << ParticipantAction::toggleAdmin << ParticipantAction::transferOwnership;
  if (canManageParticipants && !owner) actions << ParticipantAction::permissions << ParticipantAction::remove;
  return actions;
}

QCoro::Task<> openParticipantActions(GroupInfoContext ctx, ChatParticipantInfo participant) {
  if (!ctx.screen) co_return;
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(ctx.screen);
  const GroupInfoState state = groupState(ctx);
  const QList<ParticipantAction> offered =
      participantActions(state.canManageRoles(), state.canManageParticipants(), participant);
  QList<ChatSheetAction> rows;
  for (ParticipantAction action : offered) {
    QString label;
    switch (action) {
      case ParticipantAction::openProfile:
        label = s.groupInfoOpenProfile();
        break;
      case ParticipantAction::toggleAdmin:
        label = participant.role == GroupRole::admin ? s.groupInfoDismissAdmin() : s.groupInfoMakeAdmin();
        break;
      case ParticipantAction::transferOwnership:
        label = s.groupInfoTransferOwnership();
        break;
      case ParticipantAction::permissions:
        label = s.groupInfoMemberPermissions();
        break;
      case ParticipantAction::remove:
        label = s.groupInfoRemoveFromGroup();
        break;
    }
    rows.append({label, participantActionKey(action), action == ParticipantAction::remove});
  }
  auto opened = showChatActionSheet(ctx.screen, participant.displayName(), rows, s.chatInfoCancel(),
                                    u"group-participant-action-cancel"_s, u"group-participant-actions"_s);
  const std::optional<int> choice = co_await opened;
  if (!ctx.screen || !choice || *choice < 0 || *choice >= offered.size()) co_return;
  auto running = runParticipantAction(ctx, participant, offered[*choice]);
  co_await running;
}

QCoro::Task<> runParticipantAction(GroupInfoContext ctx, ChatParticipantInfo participant,
                                   ParticipantAction action) {
  if (!ctx.screen) co_return;
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(ctx.screen);
  const QString name = participant.displayName();
  switch (action) {
    case ParticipantAction::openProfile:
      openParticipantProfile(ctx, participant);
      co_return;
    case ParticipantAction::toggleAdmin: {
      const GroupRole role = participant.role == GroupRole::admin ? GroupRole::member : GroupRole::admin;
      auto running = runGroupChange(ctx, groupController(ctx)->changeRole(participant.id, role));
      co_await running;
      co_return;
    }
    case ParticipantAction::transferOwnership: {
      auto asked = confirmChatAction(ctx.screen, s.groupInfoTransferTitle(), s.groupInfoTransferMessage(name),
                                     s.groupInfoTransferConfirm(), false);
      const bool confirmed = co_await asked;
      if (!confirmed || !ctx.screen) co_return;
      auto running = runGroupChange(ctx, groupController(ctx)->changeRole(participant.id, GroupRole::owner));
      co_await running;
      co_return;
    }
    case ParticipantAction::permissions: {
      foundation::spawn(adaptivePush(*ctx.container, ctx.screen,
                                     AppRoutes::participantCapabilitiesPath(ctx.chatId, participant.id)),
                        kGroupActionsArea);
      co_return;
    }
    case ParticipantAction::remove: {
      auto asked = confirmChatAction(ctx.screen, s.groupInfoRemoveTitle(), s.groupInfoRemoveMessage(name),
                                     s.groupInfoRemoveConfirm(), true);
      const bool confirmed = co_await asked;
      if (!confirmed || !ctx.screen) co_return;
      auto running = runGroupChange(ctx, groupController(ctx)->removeParticipant(participant.id));
      co_await running;
      co_return;
    }
  }
}

QCoro::Task<> openGroupOverflowMenu(GroupInfoContext ctx) {
  if (!ctx.screen) co_return;
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(ctx.screen);
  const GroupInfoState state = groupState(ctx);
  if (!state.conversation) co_return;
  const bool canLeave = !state.conversation->taskId.has_value();
  const bool canDelete = state.isOwner() && !state.conversation->orgOwned;
  QList<ChatSheetAction> rows;
  if (canLeave) rows.append({s.groupInfoLeaveGroup(), u"group-info-leave"_s, true});
  if (canDelete) rows.append({s.groupInfoDeleteChat(), u"group-info-delete-chat"_s, true});
  if (rows.isEmpty()) co_return;
  auto opened = showChatActionSheet(ctx.screen, QString(), rows, s.chatInfoCancel(),
                                    u"group-info-overflow-cancel"_s, u"group-info-overflow-menu"_s);
  const std::optional<int> choice = co_await opened;
  if (!ctx.screen || !choice || *choice < 0 || *choice >= rows.size()) co_return;
  if (rows[*choice].key == u"group-info-leave"_s) {
    auto leaving = leaveGroup(ctx);
    co_await leaving;
  } else {
    auto deleting = deleteGroupChat(ctx);
    co_await deleting;
  }
}

QCoro::Task<> leaveGroup(GroupInfoContext ctx) {
  if (!ctx.screen) co_return;
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(ctx.screen);
  auto asked = confirmChatAction(ctx.screen, s.groupInfoLeaveTitle(), s.groupInfoLeaveMessage(),
                                 s.groupInfoLeaveConfirm(), true);
  const bool confirmed = co_await asked;
  if (!confirmed || !ctx.screen) co_return;
  auto running = runGroupChange(ctx, groupController(ctx)->leave());
  co_await running;
}

QCoro::Task<> deleteGroupChat(GroupInfoContext ctx) {
  if (!ctx.screen) co_return;
  auto asked = confirmDeleteChat(ctx.screen);
  const bool confirmed = co_await asked;
  if (!confirmed || !ctx.screen) co_return;
  auto running = runGroupChange(ctx, groupController(ctx)->deleteChat());
  co_await running;
}

QCoro::Task<> openGroupPhotoSheet(GroupInfoContext ctx) {
  if (!ctx.screen) co_return;
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(ctx.screen);
  const GroupInfoState state = groupState(ctx);
  const bool hasPhoto = state.conversation && state.conversation->avatarUrl &&
                        !state.conversation->avatarUrl->trimmed().isEmpty();
  QList<ChatSheetAction> rows{{s.chatInfoChooseFromGallery(), u"group-info-photo-gallery"_s, false}};
  if (hasPhoto) rows.append({s.chatInfoRemovePhoto(), u"group-info-photo-remove"_s, true});
  auto opened = showChatActionSheet(ctx.screen, s.groupInfoPhotoTitle(), rows, s.chatInfoCancel(),
                                    u"group-info-photo-cancel"_s, u"group-info-photo-sheet"_s);
  const std::optional<int> choice = co_await opened;
  if (!ctx.screen || !choice || *choice < 0 || *choice >= rows.size()) co_return;
  const QPointer<AppOverlay> overlay = AppOverlay::of(ctx.screen);
  if (*choice == 0) {
    const QString warning = s.groupInfoPhotoUploadFailed();
    std::shared_ptr<GroupInfoController> controller = groupController(ctx);
    auto changing = controller->changeAvatar();
    const GroupActionOutcome outcome = co_await changing;
    // Only an upload failure is told; refusals pass silently.
    if (ctx.screen && outcome == GroupActionOutcome::failure) {
      showAppToastVia(overlay.data(), warning, {.kind = FeedbackKind::warning});
    }
    co_return;
  }
  auto running = runGroupChange(ctx, groupController(ctx)->removeAvatar());
  co_await running;
}

QCoro::Task<> editGroupDetails(GroupInfoContext ctx) {
  if (!ctx.screen) co_return;
  const GroupInfoState state = groupState(ctx);
  if (!state.conversation) co_return;
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(ctx.screen);
  auto shown = showChatDetailsEditSheet(ctx.screen,
                                        {.nameLabel = s.groupInfoNameField(),
                                         .keyPrefix = u"group-info"_s,
                                         .name = state.conversation->name.value_or(QString()),
                                         .description = state.conversation->description.value_or(QString())});
  const std::optional<ChatDetailsEdit> edit = co_await shown;
  if (!edit || !ctx.screen) co_return;
  auto running = runGroupChange(ctx, groupController(ctx)->updateDetails(edit->name, edit->description));
  co_await running;
}

QCoro::Task<> editGroupHistoryVisibility(GroupInfoContext ctx) {
  if (!ctx.screen) co_return;
  const GroupInfoState state = groupState(ctx);
  if (!state.conversation) co_return;
  const bool current = state.conversation->historyVisibleToNewMembers;
  auto shown = showHistoryVisibilitySheet(ctx.screen, current);
  const std::optional<bool> chosen = co_await shown;
  if (!chosen || *chosen == current || !ctx.screen) co_return;
  auto running = runGroupChange(ctx, groupController(ctx)->setHistoryVisibleToNewMembers(*chosen));
  co_await running;
}

QCoro::Task<> setGroupMembersCanPin(GroupInfoContext ctx, bool value) {
  if (!ctx.screen) co_return;
  auto running = runGroupChange(ctx, groupController(ctx)->setMembersCanPin(value));
  co_await running;
}

void openParticipantProfile(GroupInfoContext ctx, const ChatParticipantInfo& participant) {
  if (!ctx.screen || !ctx.container) return;
  personProfileOpener(*ctx.container, ctx.screen.data(),
                      PersonRef{.userId = participant.id,
                                .displayName = participant.displayName(),
                                .username = participant.username,
                                .avatarUrl = participant.avatarUrl})();
}

}  // namespace halvoren
