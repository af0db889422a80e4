// CreateChatAvatar: what the create-channel and create-group forms share: the name and the description as
// typed, the photo of the new chat, picked, cropped and uploaded as soon as the user chooses it (so that
// submitting only attaches the finished upload), the creation itself once the form's input is valid (busy
// while it runs, then the photo attached and the chat list asked to show the new chat, or the refusal shown),
// and the attach step after the chat exists. Each form's state extends ChatAvatarDraft with its own fields
// (and has name, description, nameError, inlineError and isSubmitting); its controller derives from
// CreateChatAvatar<its state>.
//
//   co_await form->pickAvatar();      // cropping → uploading → done (with the media id) or failed
//   form->clearAvatar();              // none; an upload still running is then ignored
//
// Cancelling the picker or the cropper keeps an earlier photo (status done when a preview or a media id is
// there, else none). Failures of the pick and the upload end in the state (failed), never in the caller.
// UI thread only; nothing a running step finishes reaches a disposed form.
#pragma once

#include "app/features/chat/data/chat_error_reason.h"
#include "app/features/chat/domain/chat_conversation.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class ChatException;
class ChatRepository;
namespace foundation {
class ProviderContainer;
}

enum class GroupAvatarStatus {
  none,       // no photo
  cropping,   // the picker or the cropper is open
  uploading,  //
  done,       // uploaded (avatarMediaUploadId set), or an earlier picture kept after a cancel
  failed,     // picking or uploading failed; the previous picture, if any, is still shown
};

struct ChatAvatarDraft {
  GroupAvatarStatus avatarStatus = GroupAvatarStatus::none;
  double avatarProgress = 0.0;  // 0 to 1 while uploading; exactly 1 once done
  std::optional<QByteArray> pickedAvatarBytes;
  std::optional<QString> pickedAvatarContentType;  // "image/jpeg" once a picture is picked
  std::optional<QImage> pickedAvatarPreview;
  std::optional<qint64> avatarMediaUploadId;  // the finished upload
  bool operator==(const ChatAvatarDraft&) const = default;
};

// What attaching the uploaded photo to a just-created chat came to.
struct AttachedChatAvatar {
  std::optional<QString> avatarUrl;  // as the server returned it
  bool failed = false;               // the chat exists without its photo
};

template <typename S>
class CreateChatAvatar : public foundation::StateNotifier<S> {
 public:
  ~CreateChatAvatar() override;

  // A new name clears the name's error.
  void onNameChanged(QString text);
  void onDescriptionChanged(QString text);

  QCoro::Task<> pickAvatar();
  void clearAvatar();

 protected:
  // area: the prefix of printed failures ("[CreateChannel]").
  CreateChatAvatar(foundation::Ref& ref, QString area);

  void patch(const std::function<void(S&)>& change);
  // Attaches the uploaded photo, if there is one, to the chat. Any failure of this step leaves the chat
  // created: it is printed and reported as failed, never thrown.
  QCoro::Task<AttachedChatAvatar> attachAvatar(qint64 chatId);
  // What asks the chat list to show a chat that was just created; read it before the first wait, so that it
  // can still be called when the form has gone meanwhile.
  std::function<void()> chatListRefresh() const;

  // What a submission takes before its first wait: the form's token and the chat list's refresh.
  struct Submission {
    foundation::LifetimeToken alive;
    std::function<void()> refreshList;
  };
  Submission beginSubmission() { return {this->lifetimeToken(), chatListRefresh()}; }
  // What creating the chat came to.
  struct Creation {
    std::optional<qint64> chatId;  // the chat exists: the submission succeeded, whatever became of its photo
    AttachedChatAvatar avatar;
    bool refusedForReason = false;  // the server refused for the reason the form names
  };
  // The rest of a submission whose input is valid: the form busy, `send` run, then the photo attached and the
  // list asked to show the chat, or the refusal shown (reasonText for `reason`, else the refusal's own message
  // or genericText). `failure`: what failed before anything could be sent (then nothing is, and the generic
  // text shows).
  static QCoro::Task<Creation> create(CreateChatAvatar* form, Submission submission,
                                      std::function<QCoro::Task<ChatConversation>()> send,
                                      ChatErrorReason reason, QString reasonText, QString genericText,
                                      std::exception_ptr failure = nullptr);

  // Ends a submission whose chat now exists: attaches the photo while the form lives, asks the chat list to
  // show the chat (also when the form has gone) and clears the busy flag. `alive` is the form's token taken
  // before the submission's first wait.
  static QCoro::Task<AttachedChatAvatar> finishCreated(CreateChatAvatar* form,
                                                       foundation::LifetimeToken alive, qint64 chatId,
                                                       std::function<void()> refreshList);
  // Ends a submission that created no chat (call it only while the form lives): shows specialText when the
  // server refused for specialReason, and answers true; else the refusal's own message or genericText.
  bool showRefusal(const std::shared_ptr<const ChatException>& refused, ChatErrorReason specialReason,
                   const QString& specialText, const QString& genericText);

  std::shared_ptr<ChatRepository> repository() const { return repo_; }
  foundation::ProviderContainer& container() const { return *container_; }
  const QString& area() const { return area_; }

 private:
  QCoro::Task<> uploadAvatar(QByteArray bytes, int generation);
  void restoreAfterCancel();

  foundation::ProviderContainer* container_;
  std::shared_ptr<ChatRepository> repo_;
  QString area_;
  int avatarGeneration_ = 0;  // a newer pick or a clear makes a running upload's result stale
};

}  // namespace halvoren
