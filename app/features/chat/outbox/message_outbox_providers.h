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

#include "app/features/chat/outbox/compressing_send.h"
#include "app/features/chat/outbox/message_outbox.h"
#include "app/features/chat/outbox/send_upload_keys.h"
#include "app/features/chat/outbox/video_compression.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

inline const auto sendUploadKeysProvider = foundation::Provider<std::shared_ptr<SendUploadKeys>>::keepAlive(
    QStringLiteral("sendUploadKeysProvider"),
    [](foundation::Ref&) { return std::make_shared<SendUploadKeys>(); });

inline const auto compressingSendProvider = foundation::Provider<std::shared_ptr<CompressingSend>>::keepAlive(
    QStringLiteral("compressingSendProvider"),
    [](foundation::Ref&) { return std::make_shared<CompressingSend>(); });

inline const auto videoCompressionProvider =
    foundation::Provider<std::shared_ptr<VideoCompression>>::keepAlive(
        QStringLiteral("videoCompressionProvider"),
        [](foundation::Ref&) { return std::make_shared<VideoCompression>(); });

std::shared_ptr<MessageOutbox> buildMessageOutbox(foundation::Ref& ref);

inline const auto messageOutboxProvider = foundation::Provider<std::shared_ptr<MessageOutbox>>::keepAlive(
    QStringLiteral("messageOutboxProvider"), buildMessageOutbox);

}  // namespace halvoren
