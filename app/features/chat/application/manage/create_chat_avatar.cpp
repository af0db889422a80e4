#include "app/features/chat/application/manage/create_chat_avatar.h"

#include "app/core/platform/platform_providers.h"
#include "app/features/chat/application/manage/chat_avatar_pick.h"
#include "app/features/chat/application/manage/chat_avatar_uploader.h"
#include "app/features/chat/application/manage/create_channel_state.h"
#include "app/features/chat/application/manage/create_group_state.h"
#include "app/features/chat/application/manage/created_chat_list_refresh.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/chat_repository_providers.h"

#include "foundation/async/debug_print.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

template <typename S>
CreateChatAvatar<S>::CreateChatAvatar(foundation::Ref& ref, QString area)
    : foundation::StateNotifier<S>(S{}),
      container_(&ref.container()),
      repo_(ref.watch(chatRepositoryProvider)),
      area_(std::move(area)) {}

template <typename S>
CreateChatAvatar<S>::~CreateChatAvatar() = default;

template <typename S>
void CreateChatAvatar<S>::patch(const std::function<void(S&)>& change) {
  S next = this->state();
  change(next);
  this->setState(std::move(next));
}

template <typename S>
void CreateChatAvatar<S>::onNameChanged(QString text) {
  patch([&text](S& s) {
    s.name = std::move(text);
    s.nameError.reset();
  });
}

template <typename S>
void CreateChatAvatar<S>::onDescriptionChanged(QString text) {
  patch([&text](S& s) { s.description = std::move(text); });
}

template <typename S>
QCoro::Task<typename CreateChatAvatar<S>::Creation> CreateChatAvatar<S>::create(
    CreateChatAvatar* form, Submission submission, std::function<QCoro::Task<ChatConversation>()> send,
    ChatErrorReason reason, QString reasonText, QString genericText, std::exception_ptr failure) {
  Creation creation;
  const QString area = form->area();
  std::shared_ptr<const ChatException> refused;
  if (!failure) {
    form->patch([](S& s) {
      s.isSubmitting = true;
      s.nameError.reset();
      s.inlineError.reset();
    });
    try {
      const ChatConversation created = co_await send();
      creation.chatId = created.id;
    } catch (const ChatException& e) {
      refused = std::make_shared<const ChatException>(e);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  if (creation.chatId) {
    // The chat exists from here on: whatever happens to its photo, this is a success.
    creation.avatar =
        co_await finishCreated(form, submission.alive, *creation.chatId, submission.refreshList);
    co_return creation;
  }
  if (failure)
    foundation::debugPrint(area + u" submit non-Chat error: "_s + foundation::describeException(failure));
  if (!submission.alive) co_return creation;
  creation.refusedForReason = form->showRefusal(refused, reason, reasonText, genericText);
  co_return creation;
}

template <typename S>
void CreateChatAvatar<S>::clearAvatar() {
  ++avatarGeneration_;
  patch([](S& s) {
    s.avatarStatus = GroupAvatarStatus::none;
    s.avatarProgress = 0.0;
    s.pickedAvatarBytes.reset();
    s.pickedAvatarContentType.reset();
    s.pickedAvatarPreview.reset();
    s.avatarMediaUploadId.reset();
  });
}

template <typename S>
void CreateChatAvatar<S>::restoreAfterCancel() {
  patch([](S& s) {
    s.avatarStatus =
        s.avatarMediaUploadId || s.pickedAvatarPreview ? GroupAvatarStatus::done : GroupAvatarStatus::none;
  });
}

template <typename S>
QCoro::Task<> CreateChatAvatar<S>::pickAvatar() {
  if (!this->mounted()) co_return;
  auto alive = this->lifetimeToken();
  const QString area = area_;
  const int generation = ++avatarGeneration_;
  auto picker = container_->read(imagePickerProvider);
  auto cropper = container_->read(imageCropperProvider);
  patch([](S& s) { s.avatarStatus = GroupAvatarStatus::cropping; });
  std::optional<QByteArray> bytes;
  QImage preview;
  std::exception_ptr failure;
  try {
    bytes = co_await pickChatAvatarBytes(picker, cropper);
    if (bytes && !preview.loadFromData(*bytes)) throw Error(u"the chosen file is not a picture"_s);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    foundation::debugPrint(area + u" pickAvatar failed: "_s + foundation::describeException(failure));
  if (!alive || generation != avatarGeneration_) co_return;
  if (failure) {
    patch([](S& s) { s.avatarStatus = GroupAvatarStatus::failed; });
    co_return;
  }
  if (!bytes) {
    restoreAfterCancel();
    co_return;
  }
  patch([&bytes, &preview](S& s) {
    s.avatarStatus = GroupAvatarStatus::uploading;
    s.avatarProgress = 0.0;
    s.pickedAvatarBytes = *bytes;
    s.pickedAvatarContentType = u"image/jpeg"_s;
    s.pickedAvatarPreview = preview;
    s.avatarMediaUploadId.reset();
  });
  co_await uploadAvatar(*bytes, generation);
}

template <typename S>
QCoro::Task<> CreateChatAvatar<S>::uploadAvatar(QByteArray bytes, int generation) {
  auto alive = this->lifetimeToken();
  const QString area = area_;
  auto uploader = container_->read(chatAvatarUploaderProvider);
  const auto current = [this, alive, generation] { return alive && generation == avatarGeneration_; };
  const std::function<void(double)> onProgress = [this, current](double progress) {
    if (current() && progress > 0) patch([progress](S& s) { s.avatarProgress = progress; });
  };
  std::optional<qint64> mediaUploadId;
  std::exception_ptr failure;
  try {
    if (!uploader) throw Error(u"no avatar upload pipeline"_s);
    mediaUploadId = co_await uploader->upload(std::move(bytes), newAvatarUploadId(), onProgress);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    foundation::debugPrint(area + u" avatar upload failed: "_s + foundation::describeException(failure));
  if (!current()) co_return;
  patch([&mediaUploadId](S& s) {
    if (!mediaUploadId) {
      s.avatarStatus = GroupAvatarStatus::failed;
      return;
    }
    s.avatarStatus = GroupAvatarStatus::done;
    s.avatarProgress = 1.0;
    s.avatarMediaUploadId = mediaUploadId;
  });
}

template <typename S>
QCoro::Task<AttachedChatAvatar> CreateChatAvatar<S>::attachAvatar(qint64 chatId) {
  AttachedChatAvatar attached;
  const std::optional<qint64> mediaUploadId = this->state().avatarMediaUploadId;
  if (!mediaUploadId) co_return attached;
  auto repo = repo_;
  const QString area = area_;
  std::exception_ptr failure;
  try {
    const ChatConversation chat = co_await repo->finalizeChatAvatar(chatId, *mediaUploadId);
    attached.avatarUrl = chat.avatarUrl;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    foundation::debugPrint(area + u" finalizeChatAvatar failed: "_s + foundation::describeException(failure));
    attached.failed = true;
  }
  co_return attached;
}

template <typename S>
std::function<void()> CreateChatAvatar<S>::chatListRefresh() const {
  return container_->read(createdChatListRefreshProvider);
}

template <typename S>
QCoro::Task<AttachedChatAvatar> CreateChatAvatar<S>::finishCreated(CreateChatAvatar* form,
                                                                   foundation::LifetimeToken alive,
                                                                   qint64 chatId,
                                                                   std::function<void()> refreshList) {
  AttachedChatAvatar attached;
  if (alive) attached = co_await form->attachAvatar(chatId);
  if (refreshList) refreshList();
  if (alive) form->patch([](S& s) { s.isSubmitting = false; });
  co_return attached;
}

template <typename S>
bool CreateChatAvatar<S>::showRefusal(const std::shared_ptr<const ChatException>& refused,
                                      ChatErrorReason specialReason, const QString& specialText,
                                      const QString& genericText) {
  const bool special = refused && refused->reason() == specialReason;
  const QString message = special                         ? specialText
                          : refused && refused->message() ? *refused->message()
                                                          : genericText;
  patch([&message](S& s) {
    s.isSubmitting = false;
    s.inlineError = message;
  });
  return special;
}

template class CreateChatAvatar<CreateChannelState>;
template class CreateChatAvatar<CreateGroupState>;

}  // namespace halvoren
