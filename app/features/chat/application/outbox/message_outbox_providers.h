// messageOutboxProvider: the one MessageOutbox of the container, wired to the session (its drain loop runs
// while the session is Authenticated with a user id, and the uploads name the active workspace), to
// connectivity coming back and to the app being resumed (each pokes the loop). Start-up reads it once
// ("messageOutbox" boot step) so that queued messages leave from the start. Also the shared state of the
// send pipeline: sendUploadKeysProvider, compressingSendProvider, videoCompressionProvider.
//
//   auto outbox = ref.watch(messageOutboxProvider);
//   Subscription s = outbox->events().listen([this](const OutboxEvent& e) { onOutboxEvent(e); });
//
// Keep-alive; rebuilt (the old outbox disposed: its loop stops, its event stream closes) only when the
// database's outbox table, the outbox file store or the clock changes. UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren::foundation {
class Ref;
}  // namespace halvoren::foundation

namespace halvoren {

class CompressingSend;
class MessageOutbox;
class SendUploadKeys;
class VideoCompression;

extern const foundation::Provider<std::shared_ptr<SendUploadKeys>> sendUploadKeysProvider;

extern const foundation::Provider<std::shared_ptr<CompressingSend>> compressingSendProvider;

extern const foundation::Provider<std::shared_ptr<VideoCompression>> videoCompressionProvider;

std::shared_ptr<MessageOutbox> buildMessageOutbox(foundation::Ref& ref);

extern const foundation::Provider<std::shared_ptr<MessageOutbox>> messageOutboxProvider;

}  // namespace halvoren
