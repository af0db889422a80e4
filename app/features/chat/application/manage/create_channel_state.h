// The form of the new-channel screen: CreateChannelState (what the user typed and the photo), the outcome of
// a submission and its result. The form holds no texts of its own: the errors are the texts the screen
// passed to submit, already in the user's language.
//
//   if (state.nameError) nameField->setError(*state.nameError);
//   if (result.outcome == CreateChannelOutcome::success) openChat(*result.chatId);
//
// Plain values.
#pragma once

#include "app/features/chat/application/manage/create_chat_avatar.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct CreateChannelState : ChatAvatarDraft {
  QString name;         // as typed
  QString description;  // as typed
  bool commentsEnabled = true;
  bool isSubmitting = false;
  std::optional<QString> nameError;
  std::optional<QString> inlineError;
  bool operator==(const CreateChannelState&) const = default;
};

enum class CreateChannelOutcome { success, invalidInput, createForbidden, failure };

struct CreateChannelResult {
  CreateChannelOutcome outcome = CreateChannelOutcome::failure;
  std::optional<qint64> chatId;  // set on success only
  bool avatarFailed = false;     // the channel exists, its photo could not be attached
  bool operator==(const CreateChannelResult&) const = default;
};

}  // namespace halvoren
