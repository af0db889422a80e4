// How a contacts list may be ordered, and the online-first order.
//
//   QList<Contact> shown = sortContactsOnlineFirst(contacts, {42, 7});   // stable: online, then the rest
//
// Pure; any thread.
#pragma once

#include "app/core/people/contact.h"

#include <QtCore/QList>
#include <QtCore/QSet>

namespace halvoren {

enum class ContactsSortMode { alphabetical, onlineFirst };

// Contacts whose user id is in `online` first, each group in the given order; no user id is never online.
QList<Contact> sortContactsOnlineFirst(const QList<Contact>& contacts, const QSet<qint64>& online);

}  // namespace halvoren
