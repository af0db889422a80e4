#include "app/main/face_loads.h"

namespace halvoren {

FaceLoads::FaceLoads(QList<std::function<void()>> loads) : loads_(std::move(loads)) {
  turns_.setInterval(0);
  QObject::connect(&turns_, &QTimer::timeout, [this] { loadNext(); });
  if (!done()) turns_.start();
}

void FaceLoads::loadNext() {
  const std::function<void()> load = loads_.at(next_++);
  if (load) load();
  if (done()) turns_.stop();
}

}  // namespace halvoren
