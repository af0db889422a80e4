#include "app/features/events/presentation/checkin/event_check_in_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/events/presentation/checkin/event_check_in_screen.h"

#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

void registerEventCheckInScreens(AppScreenRegistry& registry) {
  registry.add(u"/events/:eventId/checkin"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 const QString segment = s.pathParameter(u"eventId"_s).value_or(QString());
                 if (segment.isEmpty() || !segment.at(0).isDigit()) return nullptr;
                 bool ok = false;
                 const qint64 id = segment.toLongLong(&ok, 10);
                 if (!ok) return nullptr;
                 return new EventCheckInScreen(c, id);
               });
}

}  // namespace halvoren
