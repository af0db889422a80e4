// CentrifugoChannelDeniedException: the server refused a subscription token for a channel (HTTP 403).
//
//   throw CentrifugoChannelDeniedException(u"chat:42"_s);
//   e.toString();   // CentrifugoChannelDeniedException: access denied for channel "chat:42"
//
// The channel is sanitised in the text (control characters become "?", cut at 128 characters). A value type.
#pragma once

#include "foundation/async/error.h"

namespace halvoren {

class CentrifugoChannelDeniedException : public Error {
 public:
  explicit CentrifugoChannelDeniedException(QString channel);
  const QString& channel() const { return channel_; }
  QString toString() const;

 private:
  QString channel_;
};

}  // namespace halvoren
