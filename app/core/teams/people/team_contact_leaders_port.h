// TeamContactLeadersPort: what the message to a directory team's leaders (a small group's, a ministry's)
// takes from its feature: the keys, the texts, who the message goes to, the send with its busy flag, the
// text of a failure and the feature's chat opener, which opens the chat the message landed in in place of the
// screen.
//
//   TeamContactLeadersPort port{.screenKey = u"group-contact-leader-screen"_s,
//                               .keyPrefix = u"groups-directory-contact"_s, .send = sendToGroupLeaders, ...};
//
// Object names are the prefix followed by "-body", "-recipient-name", "-message", "-error" and "-send". A
// value; UI thread only.
#pragma once

#include "app/core/teams/chats/team_chat_opener.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <exception>
#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

namespace foundation {
class ConsumerScope;
}  // namespace foundation

struct TeamContactLeadersTexts {
  QString title;
  QString messageLabel;
  QString messageHint;
  QString minLength;
  QString send;
};

// The card above the message: the team's name and the line naming its leaders.
struct TeamContactRecipient {
  QString name;
  std::optional<QString> leadersLine;
};

struct TeamContactLeadersPort {
  QString screenKey;
  QString keyPrefix;
  // The area of the log lines of the screen's background work.
  QString area;
  std::function<TeamContactLeadersTexts(const QWidget*)> texts;
  // None when the location came without the team's card.
  std::function<std::optional<TeamContactRecipient>(const QWidget*)> recipient;
  // Whether 8 px more separate the recipient's card from the message.
  bool gapAfterRecipient = false;
  // Whether a send is running, now; `changed` hears every change after.
  std::function<bool(foundation::ConsumerScope& scope, std::function<void(bool)> changed)> watchSending;
  // Sends the trimmed message; gives the id of the chat it landed in, throws the refusal.
  std::function<QCoro::Task<qint64>(foundation::ProviderContainer* container, QString message)> send;
  std::function<QString(const QWidget*, const std::exception_ptr& failure)> failureText;
  // The feature's chat opener (a global provider).
  const foundation::Provider<TeamChatOpener>* chatOpener = nullptr;
};

}  // namespace halvoren
