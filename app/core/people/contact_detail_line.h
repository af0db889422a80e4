// contactDetailLine: the line a contact row shows under the name — the contacts list's rows, and the members
// list's, which draw members as contacts.
//
//   contactDetailLine(pastorAnna);   // "Pastor"; without the title "@anna"; without both "+7 999 …"
//
// A pure function; any thread.
#pragma once

#include "app/core/people/contact.h"

#include <optional>

namespace halvoren {

// The title, else "@" and the handle, else the phone (each trimmed); none when all three are blank.
std::optional<QString> contactDetailLine(const Contact& contact);

}  // namespace halvoren
