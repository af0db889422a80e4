// What an open chat tells the chat list without waiting for the server's list:
// - ownMessageSentProvider: the user has just sent (or queued, also offline) a message in the chat, so that
//   the list shows it as the chat's last message and moves the chat to the front;
// - chatReadLocallyProvider: the open chat has read up to its newest message, so that the row's unread
//   badge goes at once.
// The defaults do nothing; start-up joins both to the chat list, where they do nothing while no list runs.
//
//   container.read(ownMessageSentProvider)(chatId, u"TEXT"_s, u"See you at seven"_s);
//   container.read(chatReadLocallyProvider)(chatId);
//
// Called on the UI thread; they return at once and do not throw.
#pragma once

#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <functional>

namespace halvoren {

using OwnMessageSent = std::function<void(qint64 chatId, const QString& type, const QString& text)>;
using ChatReadLocally = std::function<void(qint64 chatId)>;

extern const foundation::Provider<OwnMessageSent> ownMessageSentProvider;
extern const foundation::Provider<ChatReadLocally> chatReadLocallyProvider;

}  // namespace halvoren
