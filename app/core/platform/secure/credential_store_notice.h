// CredentialStoreNotice: set when the system's credential store could not be used and secrets are kept in
// memory for this run only, until the signed-out landing tells the user once that the sign-in will not be
// remembered.
//
//   container.read(credentialStoreNoticeProvider.notifier())->raise();          // start-up, on the fallback
//   if (container.read(credentialStoreNoticeProvider.notifier())->take()) showToast(…);
//
// Kept alive for the container's life; the session reset does not touch it. Raised at most once per run, so
// the user is told once. UI thread only.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

namespace halvoren {

class CredentialStoreNotice : public foundation::StateNotifier<bool> {
 public:
  CredentialStoreNotice() : StateNotifier(false) {}

  void raise() {
    if (raised_) return;
    raised_ = true;
    setState(true);
  }
  // Whether the notice is due, once: it is not due afterwards.
  bool take() {
    const bool due = state();
    setState(false);
    return due;
  }

 private:
  bool raised_ = false;
};

extern const foundation::NotifierProvider<CredentialStoreNotice> credentialStoreNoticeProvider;

}  // namespace halvoren
