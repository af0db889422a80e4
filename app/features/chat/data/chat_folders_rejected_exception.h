// ChatFoldersRejectedException: the server refused a pushed folder set (status 400 with a "CHAT_FOLDER."
// code such as "CHAT_FOLDER.LIMIT_EXCEEDED", "CHAT_FOLDER.SYSTEM_ALL_REQUIRED", "CHAT_FOLDER.DUPLICATE_ID").
// By then the queued edits are discarded and the server's set is back in the local table; the folders
// screen explains the code to the user.
//
//   catch (const ChatFoldersRejectedException& e) { showRejection(e.code()); }
//
// Text: "ChatFoldersRejectedException(<code>: <message>)", or without ": <message>" when there is none.
// A value type; any thread.
#pragma once

#include "foundation/async/error.h"

#include <optional>

namespace halvoren {

class ChatFoldersRejectedException : public Error {
 public:
  ChatFoldersRejectedException(QString code, std::optional<QString> message)
      : Error(QStringLiteral("ChatFoldersRejectedException(") + code +
              (message ? QStringLiteral(": ") + *message : QString()) + u')'),
        code_(std::move(code)),
        detail_(std::move(message)) {}

  const QString& code() const { return code_; }
  // The server's message; hides Error::message(), which holds the text form.
  const std::optional<QString>& message() const { return detail_; }

 private:
  QString code_;
  std::optional<QString> detail_;
};

}  // namespace halvoren
