// The text of a team chat action that failed: the server's message when it has one, else the feature's
// "check your connection" text; the link and create screens first name the refusals they expect by their
// reason and fall back on this.
//
//   return teamChatFailureText(failure.message(), texts.groupChatsCheckConnection());
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

QString teamChatFailureText(const std::optional<QString>& serverMessage, const QString& otherwise);

}  // namespace halvoren
