// The asker of a question as the chat shows them. The record itself (QuestionAuthorSnapshot: first name, last
// name, username, in message_content.h) is filled from a question message and from realtime events; this is
// the name it is shown by.
//
//   label->setText(questionAuthorDisplayName(*content.author));   // "Anna Petrova", else "anna.p", else ""
//
// Pure; any thread.
#pragma once

#include "app/features/chat/domain/message_content.h"

#include <QtCore/QString>

namespace halvoren {

// The trimmed first and last names that are not empty, joined by one space; without either, the trimmed
// username; else the empty text.
QString questionAuthorDisplayName(const QuestionAuthorSnapshot& author);

}  // namespace halvoren
