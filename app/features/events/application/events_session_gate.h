// Whether the events feature may ask the server: only while the session is Authenticated. Watches the
// session, so a provider that asks is rebuilt whenever the session changes.
//
//   if (!watchEventsSession(ref)) co_return QList<Event>();
//
// UI thread only.
#pragma once

namespace halvoren::foundation {
class Ref;
}  // namespace halvoren::foundation

namespace halvoren {

bool watchEventsSession(const foundation::Ref& ref);

}  // namespace halvoren
