// FirstScreenContent: whether the screen the client opened on shows its content yet (the home's shown tab
// its first rows), or the start has stopped waiting for it. Start-up holds the window's paints while a
// signed-in start builds that screen, so that no frame of the splash or of a tab still loading is drawn in
// between; it lets them go when this is noted.
//
//   container.read(firstScreenContentProvider)->whenShown([this] { ... });
//   container.read(firstScreenContentProvider)->noteShown();
//
// Once per container: later screens never wait for it. UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <functional>
#include <memory>
#include <vector>

namespace halvoren {

class FirstScreenContent {
 public:
  // Runs the callbacks waiting for it, in the order they came; a second call does nothing.
  void noteShown();
  bool shown() const { return shown_; }
  // The window keeps the frame it shows until this screen is shown (FirstScreenPaintHold): what would only be
  // drawn meanwhile (the splash under the home on its way) need not be laid out until then.
  void noteHeld() { held_ = true; }
  bool held() const { return held_ && !shown_; }
  // Runs `callback` at once when it is shown already, else once it is.
  void whenShown(std::function<void()> callback);

 private:
  bool shown_ = false;
  bool held_ = false;
  std::vector<std::function<void()>> waiting_;
};

extern const foundation::Provider<std::shared_ptr<FirstScreenContent>> firstScreenContentProvider;

}  // namespace halvoren
