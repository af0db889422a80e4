// ownMessageSentProvider: what an open chat tells once the outbox confirms a message this view sent, so that
// the chat list shows it as the chat's last message and moves the chat to the front without waiting for the
// server's list. The default does nothing; start-up joins it to the chat list.
//
//   container.read(ownMessageSentProvider)(chatId, u"TEXT"_s, u"See you at seven"_s);
//
// Called on the UI thread; must return at once and must not throw.
#pragma once

#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <functional>

namespace halvoren {

using OwnMessageSent = std::function<void(qint64 chatId, const QString& type, const QString& text)>;

extern const foundation::Provider<OwnMessageSent> ownMessageSentProvider;

}  // namespace halvoren
