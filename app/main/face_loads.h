// FaceLoads: loads the faces the first screen will ask for (the kit's styles, the icons, the splash's title),
// one per turn of the event loop from the moment it starts, so that a keychain or database answer that comes
// meanwhile waits for one face at most rather than for all of them. A face the first screen asks for before
// its turn loads then; those left load on later turns. Stops when done or destroyed; paused, it takes no turn
// until resumed.
//
//   run->faces = std::make_unique<FaceLoads>(SplashColumn::faceLoads() + kitFaceLoads());
//   run->faces->pause();   // a screen on its way that needs every turn; resume() once it shows
//
// UI thread only; needs the bundled fonts in.
#pragma once

#include <QtCore/QList>
#include <QtCore/QTimer>

#include <functional>

namespace halvoren {

class FaceLoads {
 public:
  explicit FaceLoads(QList<std::function<void()>> loads);
  FaceLoads(const FaceLoads&) = delete;
  FaceLoads& operator=(const FaceLoads&) = delete;

  bool done() const { return next_ >= loads_.size(); }
  void pause();
  void resume();

 private:
  void loadNext();

  QList<std::function<void()>> loads_;
  qsizetype next_ = 0;
  bool paused_ = false;
  // A zero-interval timer runs once on every turn of the loop, after what the turn delivers.
  QTimer turns_;
};

}  // namespace halvoren
