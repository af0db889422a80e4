// The rules of the contact detail that need no screen: the contact it shows as the list changes, its
// subtitle, the text it shares and the month-and-day birthday it reads.
//
//   const Contact live = liveContact(listValue, opened);          // the list's copy, with the opener's flags
//   shareText = buildContactShareText(name, phone, sentence, url); // "Anna\nHalvoren profile: …"
//   std::optional<QDate> day = parseMonthDay(u" 02-29 "_s);        // 29 February (of 2000)
//
// Values only; any thread.
#pragma once

#include "app/core/people/contact.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

// The list's entry for `opened` (by server id, else by user id) with the opened contact's user id and
// message flag carried over, which list entries never hold; `opened` itself without a list or a match.
Contact liveContact(const std::optional<QList<Contact>>& list, const Contact& opened);

enum class ContactSubtitleKind { none, title, guest, churchMember };
ContactSubtitleKind contactSubtitleKind(const Contact& contact);

// The name, then profileLine(url) when the trimmed url is not empty, then the trimmed phone when not empty,
// one per line.
QString buildContactShareText(const QString& displayName, const std::optional<QString>& phone,
                              const std::function<QString(const QString&)>& profileLine,
                              const std::optional<QString>& shareUrl);

// "MM-DD" (blanks around allowed) as that day of the year 2000; none for any other form or a day the month
// does not have.
std::optional<QDate> parseMonthDay(const QString& text);

}  // namespace halvoren
