// The sentences of system messages: a system message's text is a dotted key ("system.group.renamed") that
// the client words in the user's language with the actor, target and title of its metadata.
//
//   localizeSystemMessageKey(ChatMessagesStrings::of(this), u"system.group.participant_added"_s,
//                            u"Ann"_s, u"Bob"_s);                      // "Ann added Bob"
//   looksLikeSystemMessageKey(u"system.task.created"_s);              // true
//
// Pure functions; texts are built on the UI thread like every catalogue text.
#pragma once

#include "app/l10n/chat_messages_strings.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

// The sentence of `key`, or none for a key this client does not know (the caller shows its own fallback).
// A blank or absent actor reads "Someone"; a blank target or title counts as absent.
std::optional<QString> localizeSystemMessageKey(const ChatMessagesStrings& texts, const QString& key,
                                                const std::optional<QString>& actorName,
                                                const std::optional<QString>& targetName = std::nullopt,
                                                const std::optional<QString>& title = std::nullopt);

// Begins with "system." and holds no space.
bool looksLikeSystemMessageKey(const QString& text);

// The four keys of members added, joined, removed and left (hidden in channels).
bool isRosterSystemMessageKey(const QString& key);

}  // namespace halvoren
