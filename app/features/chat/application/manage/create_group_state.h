// The form of the new-group screen: CreateGroupState (name, description, the chosen people in the order
// they were chosen, and the photo), the outcome of a submission and its result. Error texts are those the
// screen passed to submit.
//
//   for (qint64 id : state.selectedUserIds) chip(id);
//   if (result.outcome == CreateGroupOutcome::success) openChat(*result.chatId, result.avatarUrl);
//
// Plain values.
#pragma once

#include "app/features/chat/application/manage/create_chat_avatar.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct CreateGroupState : ChatAvatarDraft {
  QString name;
  QString description;
  QList<qint64> selectedUserIds;  // each id once, in the order chosen
  bool isSubmitting = false;
  std::optional<QString> nameError;
  std::optional<QString> inlineError;
  bool operator==(const CreateGroupState&) const = default;
};

enum class CreateGroupOutcome { success, invalidInput, participantNotEligible, failure };

struct CreateGroupResult {
  CreateGroupOutcome outcome = CreateGroupOutcome::failure;
  std::optional<qint64> chatId;      // set on success only
  std::optional<QString> avatarUrl;  // the group's photo as the server returned it
  bool avatarFailed = false;         // the group exists, its photo could not be attached
  bool operator==(const CreateGroupResult&) const = default;
};

}  // namespace halvoren
