#include "app/features/groups/presentation/chats/group_contact_leader_screen.h"

#include "app/core/teams/people/team_contact_sending.h"
#include "app/features/groups/application/group_leader_contact_controller.h"
#include "app/features/groups/domain/groups_directory_exception.h"
#include "app/features/groups/presentation/chats/group_chat_opener.h"
#include "app/features/groups/presentation/chats/group_public_leader_names.h"
#include "app/l10n/groups_chats_strings.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString directoryReasonText(const GroupsChatsStrings& s, const GroupsDirectoryException& e) {
  switch (e.reason()) {
    case GroupsDirectoryErrorReason::noWorkspace:
      return s.groupChatsContactNoWorkspace();
    case GroupsDirectoryErrorReason::moduleDisabled:
      return s.groupChatsContactModuleDisabled();
    case GroupsDirectoryErrorReason::showcaseUnavailable:
      return s.groupChatsContactShowcaseUnavailable();
    case GroupsDirectoryErrorReason::notInDirectory:
      return s.groupChatsContactNotInDirectory();
    case GroupsDirectoryErrorReason::noLeader:
      return s.groupChatsContactNoLeader();
    case GroupsDirectoryErrorReason::selfLeader:
      return s.groupChatsContactSelfLeader();
    case GroupsDirectoryErrorReason::messageTooShort:
      return s.groupChatsContactTooShort();
    case GroupsDirectoryErrorReason::unknown:
      break;
  }
  const std::optional<QString>& message = e.message();
  if (message && !message->trimmed().isEmpty()) return *message;
  return s.groupChatsContactFailed();
}

}  // namespace

QString groupContactLeaderErrorText(const GroupsChatsStrings& texts, const std::exception_ptr& failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const GroupsDirectoryException& e) {
    return directoryReasonText(texts, e);
  } catch (...) {
  }
  return texts.groupChatsContactFailed();
}

namespace {

QCoro::Task<qint64> sendToGroupLeaders(foundation::ProviderContainer* container, qint64 groupId,
                                       QString message) {
  auto controller = container->read(groupLeaderContactControllerProvider.notifier());
  const api::GroupContactLeaderResponse reply = co_await controller->submit(groupId, std::move(message));
  co_return reply.chatId;
}

TeamContactLeadersPort groupContactLeaderPort(qint64 groupId,
                                              std::shared_ptr<const api::GroupPublicCard> card) {
  return TeamContactLeadersPort{
      .screenKey = u"group-contact-leader-screen"_s,
      .keyPrefix = u"groups-directory-contact"_s,
      .area = u"[GroupContactLeader]"_s,
      .texts =
          [](const QWidget* w) {
            const GroupsChatsStrings s = GroupsChatsStrings::of(w);
            return TeamContactLeadersTexts{.title = s.groupChatsContactTitle(),
                                           .messageLabel = s.groupChatsContactMessageLabel(),
                                           .messageHint = s.groupChatsContactMessageHint(),
                                           .minLength = s.groupChatsContactMinLength(),
                                           .send = s.groupChatsContactSend()};
          },
      .recipient = [card](const QWidget* w) -> std::optional<TeamContactRecipient> {
        if (!card) return std::nullopt;
        return TeamContactRecipient{card->name, groupRecipientLeadersLine(GroupsChatsStrings::of(w), *card)};
      },
      .gapAfterRecipient = false,
      .watchSending = watchTeamContactSending(groupLeaderContactControllerProvider),
      .send = [groupId](
                  foundation::ProviderContainer* container,
                  QString message) { return sendToGroupLeaders(container, groupId, std::move(message)); },
      .failureText =
          [](const QWidget* w, const std::exception_ptr& failure) {
            return groupContactLeaderErrorText(GroupsChatsStrings::of(w), failure);
          },
      .chatOpener = &groupChatOpenerProvider};
}

}  // namespace

GroupContactLeaderScreen::GroupContactLeaderScreen(foundation::ProviderContainer& container, qint64 groupId,
                                                   std::shared_ptr<const api::GroupPublicCard> card,
                                                   QWidget* parent)
    : TeamContactLeadersScreen(container, groupContactLeaderPort(groupId, std::move(card)), parent) {}

}  // namespace halvoren
