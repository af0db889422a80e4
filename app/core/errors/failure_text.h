// failureText: the words a screen shows for a failed request, chosen by one rule for every section.
//
//   catch (const GroupsException& e) {
//     banner->setText(failureText(e.cause(), e.message(), ErrorsStrings::of(this).errorsCheckConnection(),
//                                 s.groupDetailRemoveFailed()));
//   }
//
// A server's own message is shown as it came; a failure without any reply shows the localized connection
// text (`connection`); anything else the screen's `fallback`. A transport's own words ("Connection refused",
// "No response data for 30000 ms") never reach a screen: feature mappers keep only what a server wrote
// (noReplyMessage). Pure; any thread.
#pragma once

#include "app/core/errors/interceptor_failure.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

QString failureText(const std::optional<foundation::HttpException>& cause,
                    const std::optional<QString>& serverMessage, const QString& connection,
                    const QString& fallback);

// True when the exchange ended without a reply (refused connection, time-out, dropped exchange). A missing
// cause is a failure of the client's own, not of the connection.
bool failedWithoutReply(const std::optional<foundation::HttpException>& cause);

// The message a feature's exception keeps for a failure without a reply: the server's message an
// interceptor kept from the reply it gave up on, else none — never the HTTP client's text.
std::optional<QString> noReplyMessage(const InterceptorFailure& failure);

}  // namespace halvoren
