// The seven capability names of a chat participant, in the order every list of them uses (the owner's
// baseline, the rows of the capability editor). The server enforces all of them; the client itself tests
// only MANAGE_INFO, MANAGE_PARTICIPANTS and PIN_MESSAGE to decide what to offer.
//
//   if (participant.hasCapability(ChatCapability::pinMessage)) …
//
// Pure; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren::ChatCapability {

inline const QString sendMessage = QStringLiteral("SEND_MESSAGE");
inline const QString sendMedia = QStringLiteral("SEND_MEDIA");
inline const QString react = QStringLiteral("REACT");
inline const QString createPoll = QStringLiteral("CREATE_POLL");
inline const QString manageParticipants = QStringLiteral("MANAGE_PARTICIPANTS");
inline const QString pinMessage = QStringLiteral("PIN_MESSAGE");
inline const QString manageInfo = QStringLiteral("MANAGE_INFO");

inline const QList<QString> all = {sendMessage,        sendMedia,  react,     createPoll,
                                   manageParticipants, pinMessage, manageInfo};

}  // namespace halvoren::ChatCapability
