// tokenizeMessageText: cuts a message text into plain runs, links and mentions of known users, so that the
// bubble can make links and mentions tappable.
//
//   tokenizeMessageText(u"hi @anna"_s, {u"anna"_s});   // plain "hi ", mention "@anna"
//
// `knownHandles` holds lower-cased handles; a mention of anyone else, and any "@" inside a link, stays plain
// text. The tokens together give back the text, links shown by their display text. Pure; any thread.
#pragma once

#include "app/features/chat/text/message_text_token.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

namespace halvoren {

QList<MessageTextToken> tokenizeMessageText(const QString& text, const QSet<QString>& knownHandles);

}  // namespace halvoren
