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

void FaceLoads::pause() {
  paused_ = true;
  turns_.stop();
}

void FaceLoads::resume() {
  if (!paused_) return;
  paused_ = false;
  if (!done()) turns_.start();
}

}  // namespace halvoren
