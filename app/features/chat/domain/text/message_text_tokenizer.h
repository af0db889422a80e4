// tokenizeMessageText: cuts a message text into plain runs, links and mentions of known users, so that the
// bubble can make links and mentions tappable.
//
//   tokenizeMessageText(u"hi @anna"_s, {u"anna"_s});   // plain "hi ", mention "@anna"
//
// `knownHandles` holds lower-cased handles; a mention of anyone else, and any "@" inside a link, stays plain
// text. The tokens together give back the text, links shown by their display text. Only the first
// kTokenizedTextLimit UTF-16 units are searched (a longer text goes on as one plain run): 64 Ki units hold
// any message a person writes many times over, and they bound the work of laying out one bubble on the UI
// thread whatever a sender pastes. Linear in the length of the text. Pure; any thread.
#pragma once

#include "app/features/chat/domain/text/message_text_token.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

namespace halvoren {

inline constexpr qsizetype kTokenizedTextLimit = 65536;

QList<MessageTextToken> tokenizeMessageText(const QString& text, const QSet<QString>& knownHandles);

}  // namespace halvoren
