#include "app/features/events/application/checkin/check_in_cues.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<CheckInCues>> checkInCuesProvider =
    foundation::Provider<std::shared_ptr<CheckInCues>>::autoDispose(
        QStringLiteral("checkInCuesProvider"), [](foundation::Ref&) -> std::shared_ptr<CheckInCues> {
          return std::make_shared<SilentCheckInCues>();
        });

}  // namespace halvoren
