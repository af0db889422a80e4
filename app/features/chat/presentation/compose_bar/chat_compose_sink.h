// ChatComposeSink: what the bottom bar hands to its chat — texts, edits, media, files, voice notes,
// contacts and polls, the typing notice and the closing of the reply and edit targets. The default member
// passes each call to the chat's controller (chatControllerProvider); a test puts a recording one in its
// place.
//
//   auto sink = container.read(chatComposeSinkProvider(key));
//   const bool taken = co_await sink->sendText(text);
//
// Calls fail as the controller's do. UI thread only.
#pragma once

#include "app/features/chat/application/conversation/chat_key.h"
#include "app/features/chat/application/outbox/chat_media_uploader.h"
#include "app/features/chat/application/outbox/pending_media.h"

#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/provider.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

namespace halvoren {

struct ChatContactCard;

class ChatComposeSink {
 public:
  virtual ~ChatComposeSink() = default;

  // Whether the text was taken (a bubble was added).
  virtual QCoro::Task<bool> sendText(QString text) = 0;
  virtual QCoro::Task<> editMessage(qint64 messageId, QString text, std::optional<QList<qint64>> keptIds) = 0;
  virtual QCoro::Task<> sendImage(QString caption, QList<PendingImage> images) = 0;
  virtual QCoro::Task<> sendVideo(QString caption, qint64 durationMs, qint64 height,
                                  std::optional<QString> posterPath, QString path, qint64 width) = 0;
  virtual QCoro::Task<> sendAlbum(QString caption, QList<PendingMedia> items) = 0;
  virtual QCoro::Task<> sendFile(QByteArray bytes, QString caption, QString fileName,
                                 QString contentType) = 0;
  virtual QCoro::Task<> sendVoice(qint64 durationMs, QString path, QList<int> waveform) = 0;
  virtual QCoro::Task<> sendPoll(QString question, QStringList options, bool multiChoice, bool anonymous) = 0;
  virtual QCoro::Task<> sendSharedContact(ChatContactCard contact) = 0;
  virtual void notifyTyping() = 0;
  virtual void clearReplyTarget() = 0;
  virtual void cancelEditing() = 0;
};

// The sink of `container`'s controller for `key`; it reads the controller at each call.
std::shared_ptr<ChatComposeSink> controllerComposeSink(foundation::ProviderContainer& container, ChatKey key);

extern const foundation::ProviderFamily<std::shared_ptr<ChatComposeSink>, ChatKey> chatComposeSinkProvider;

}  // namespace halvoren
