// The sheets and dialogs that the group and channel information screens share: the confirmation dialog of a
// change, the edit sheet of a chat's name and description, and the history visibility sheet of a group.
//
//   if (!co_await confirmChatAction(this, title, message, u"Leave"_s, true)) co_return;
//   std::optional<ChatDetailsEdit> edit = co_await showChatDetailsEditSheet(this, texts);
//   std::optional<bool> visible = co_await showHistoryVisibilitySheet(this, current);
//
// Each completes with nothing (or false) when dismissed. UI thread only; callers check their own lifetime
// after the wait.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <optional>

class QWidget;

namespace halvoren {

// True only when the confirm action was chosen.
QCoro::Task<bool> confirmChatAction(QWidget* context, QString title, QString message, QString confirmLabel,
                                    bool destructive);

struct ChatDetailsEditTexts {
  QString nameLabel;  // "Group name", "Channel name"
  QString keyPrefix;  // "group-info", "channel-info": keys <prefix>-edit-name, -edit-description, -edit-save
  QString name;       // the current texts the fields start with
  QString description;
};

struct ChatDetailsEdit {
  QString name;
  QString description;
  bool operator==(const ChatDetailsEdit&) const = default;
};

// The texts exactly as typed (neither trimmed nor checked) when "Save" was tapped.
QCoro::Task<std::optional<ChatDetailsEdit>> showChatDetailsEditSheet(QWidget* context,
                                                                     ChatDetailsEditTexts texts);

// True for "visible to every new member", false for hidden; keys "group-info-history-visible" and
// "group-info-history-hidden".
QCoro::Task<std::optional<bool>> showHistoryVisibilitySheet(QWidget* context, bool current);

}  // namespace halvoren
