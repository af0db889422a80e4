#include "app/core/deeplink/after_next_frame.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

namespace halvoren {

foundation::Timer afterNextFrame(foundation::Clock& clock, std::function<void()> callback) {
  return clock.singleShot(foundation::Duration(0), [callback = std::move(callback)] {
    // The geometry first: a layout that is still due would ask for another paint after this one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    callback();
  });
}

}  // namespace halvoren
