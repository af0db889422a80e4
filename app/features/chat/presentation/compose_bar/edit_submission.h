// planEditSubmission: what confirming an edit does with the message being edited, the composer's text and
// the attachments the member marked for removal — nothing, a refusal, closing the edit without a request,
// or the request to send.
//
//   const EditSubmission plan = planEditSubmission(message, text_->text(), removedIds_);
//   if (plan.action == EditSubmission::Action::send) co_await sink->editMessage(*message.id, plan.text,
//   plan.keptIds);
//
// Pure; any thread.
#pragma once

#include "app/features/chat/domain/chat_message.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct EditSubmission {
  enum class Action {
    ignore,           // the message has no server id yet: the edit stays open
    refuseNoContent,  // every removable attachment removed and no text left: the edit stays open
    close,            // nothing changed: close without a request
    send,             // send the edit, then close
  };
  Action action = Action::ignore;
  QString text;                          // trimmed
  std::optional<QList<qint64>> keptIds;  // set only when something was removed
  bool operator==(const EditSubmission&) const = default;
};

EditSubmission planEditSubmission(const ChatMessage& message, const QString& text,
                                  const QSet<qint64>& removedIds);

}  // namespace halvoren
