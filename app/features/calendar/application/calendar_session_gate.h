// Whether the calendar may ask the server: only while the session is Authenticated. Watches the session, so a
// provider that asks is rebuilt (to its empty value, or with requests) whenever the session changes.
//
//   if (!watchCalendarSession(ref)) co_return {};
//
// UI thread only.
#pragma once

namespace halvoren::foundation {
class Ref;
}  // namespace halvoren::foundation

namespace halvoren {

bool watchCalendarSession(const foundation::Ref& ref);

}  // namespace halvoren
