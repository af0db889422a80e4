// CreateGroupController: the form of the new-group screen. It keeps the name, the description, the chosen
// people and the photo (CreateChatAvatar) and turns them into a group chat; the chat list is then asked to
// show it. Screen-scoped: every opening of the screen starts empty.
//
//   auto form = container.read(createGroupControllerProvider.notifier());
//   form->toggleParticipant(contact.userId);
//   CreateGroupResult r = co_await form->submit(generic, nameRequired, participantsRequired, notEligible);
//
// A group that exists is always reported created (success), also when attaching its photo failed
// (avatarFailed): submitting again would make a second group. UI thread only.
#pragma once

#include "app/features/chat/application/manage/create_chat_avatar.h"
#include "app/features/chat/application/manage/create_group_state.h"

#include "foundation/di/notifier_provider.h"

namespace halvoren {

class CreateGroupController : public CreateChatAvatar<CreateGroupState> {
 public:
  explicit CreateGroupController(foundation::Ref& ref);

  // Adds the person, or removes them when already chosen. A choice that leaves someone chosen clears the
  // participants error.
  void toggleParticipant(qint64 userId);

  QCoro::Task<CreateGroupResult> submit(QString genericFailureText, QString nameRequiredText,
                                        QString participantsRequiredText, QString notEligibleText);
};

extern const foundation::NotifierProvider<CreateGroupController> createGroupControllerProvider;

}  // namespace halvoren
