// ChatException: how every chat operation that reaches the server fails. Its reason says which refusal
// happened; isNetwork() tells a lost connection (retry soon, keep the outbox row pending) from an answer of
// the server (a refusal, or a reply the client could not read), which no quick retry will change.
//
//   try {
//     reply = co_await api->sendMessage(chatId, localId, body);
//   } catch (...) {
//     throwAsChatException(std::current_exception());   // HTTP failures become ChatException; others pass
//   }
//   …
//   catch (const ChatException& e) { if (e.reason() == ChatErrorReason::pollClosed) … }
//
// The reason comes from the reply's status and its error envelope's code (chat_error_reason.h); message()
// is the envelope's "message", or the HTTP layer's own message when no reply arrived. cause() keeps the
// HTTP failure, e.g. for isModuleDisabledError. A value type; any thread.
#pragma once

#include "app/core/offline/sync_failure.h"
#include "app/features/chat/data/chat_error_reason.h"
#include "foundation/async/error.h"

#include <QtCore/QString>

#include <exception>
#include <optional>

namespace halvoren::foundation {
class HttpException;
}

namespace halvoren {

class ChatException : public Error, public SyncFailure {
 public:
  ChatException(ChatErrorReason reason, std::optional<QString> message, std::exception_ptr cause = nullptr);

  // The failure of a request, mapped by the chat errors table.
  static ChatException fromHttp(const foundation::HttpException& failure, std::exception_ptr cause);
  // A successful reply that lacks the data the operation needs: reason unknown, no cause, never a network
  // failure ("Empty chat response", "Empty response from sendMessage", …).
  static ChatException emptyResponse(QString message);

  ChatErrorReason reason() const { return reason_; }
  // The reply's error message; hides Error::message(), which holds the text form.
  const std::optional<QString>& message() const { return detail_; }
  const std::exception_ptr& cause() const { return cause_; }

  // True only for a failure that never got an answer from the server: no reply arrived and the shared
  // classifier calls the cause a network failure. A reply that arrived but could not be read is an answer,
  // so it is not one (the outbox would otherwise retry it forever).
  bool isNetwork() const override;

  // "ChatException(ChatErrorReason.<name>): <message>".
  QString toString() const { return Error::message(); }

 private:
  ChatErrorReason reason_;
  std::optional<QString> detail_;
  std::exception_ptr cause_;
  bool answered_ = false;  // the cause carries a reply with a status
};

// Rethrows `error` as a ChatException when it is an HttpException, unchanged otherwise.
[[noreturn]] void throwAsChatException(std::exception_ptr error);

}  // namespace halvoren
