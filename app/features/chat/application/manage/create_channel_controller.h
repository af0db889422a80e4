// CreateChannelController: the form of the new-channel screen. It keeps the name, the description, the
// comments switch and the photo (CreateChatAvatar) and turns them into a channel of the active workspace
// that people join by invite only, as the form tells the user. Screen-scoped: every opening of the screen
// starts empty.
//
//   auto form = container.read(createChannelControllerProvider.notifier());
//   form->onNameChanged(text);
//   CreateChannelResult r = co_await form->submit(generic, forbidden, nameRequired, noWorkspace);
//
// A channel that exists is always reported created (success), also when attaching its photo failed
// (avatarFailed): submitting again would make a second channel. The chat list is asked to show it. UI
// thread only.
#pragma once

#include "app/features/chat/application/manage/create_channel_state.h"
#include "app/features/chat/application/manage/create_chat_avatar.h"

#include "foundation/di/notifier_provider.h"

namespace halvoren {

class CreateChannelController : public CreateChatAvatar<CreateChannelState> {
 public:
  explicit CreateChannelController(foundation::Ref& ref);

  void onCommentsEnabledChanged(bool value);

  // failure at once while a submission runs; the texts end up in the state's errors.
  QCoro::Task<CreateChannelResult> submit(QString genericFailureText, QString forbiddenText,
                                          QString nameRequiredText, QString noWorkspaceText);
};

extern const foundation::NotifierProvider<CreateChannelController> createChannelControllerProvider;

}  // namespace halvoren
