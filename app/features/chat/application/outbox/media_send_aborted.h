// MediaSendAborted: ends the send of a media message for good, without retry: its video is over the size
// limit, or its uploads gave no usable media upload id. The outbox then discards the message and tells the
// open chats (OutboxSendAborted).
//
//   if (length > VideoSendPipeline::maxBytes) throw MediaSendAborted();
//
// A value type; any thread.
#pragma once

#include "foundation/async/error.h"

namespace halvoren {

class MediaSendAborted : public Error {
 public:
  explicit MediaSendAborted(QString why = QStringLiteral("media send aborted")) : Error(std::move(why)) {}
};

}  // namespace halvoren
