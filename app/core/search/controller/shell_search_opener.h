// ShellSearchOpener: the home shell's answer to "open the search": a callback that opens the shell's own
// search field and returns true when the shell is the page on top, false otherwise. None until the shell
// registers it; the app-wide shortcut falls back to the overlay field when it is none or answers false.
//
//   container.read(shellSearchOpenerProvider.notifier())->set([this] { return claimSearchIfOnTop(); });
//   if (auto open = container.read(shellSearchOpenerProvider); open && open()) return;
//
// The callback must stay safe to call after its shell is gone (answer false then). Kept alive for the
// container's life; UI thread only.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <functional>
#include <memory>

namespace halvoren {

// An optional callback; two values are equal when they hold the same registration.
struct ShellSearchOpenCallback {
  std::shared_ptr<const std::function<bool()>> callback;

  explicit operator bool() const { return callback && *callback; }
  bool operator()() const { return (*callback)(); }
  bool operator==(const ShellSearchOpenCallback&) const = default;
};

class ShellSearchOpener : public foundation::StateNotifier<ShellSearchOpenCallback> {
 public:
  ShellSearchOpener() : StateNotifier(ShellSearchOpenCallback{}) {}

  // Registers `callback` (an empty function removes the registration).
  void set(std::function<bool()> callback) {
    setState(ShellSearchOpenCallback{
        callback ? std::make_shared<const std::function<bool()>>(std::move(callback)) : nullptr});
  }
};

extern const foundation::NotifierProvider<ShellSearchOpener> shellSearchOpenerProvider;

}  // namespace halvoren
