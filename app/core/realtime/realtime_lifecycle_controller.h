// RealtimeLifecycleController: connects the realtime client while a user is signed in and tears every
// channel down at sign-out.
//
// Created by realtimeLifecycleControllerProvider (realtime_providers.h), which the first start-up step reads;
// it has no operations. On each session change: signed in (with or without a workspace) → connect when
// disconnected; signed out → disconnect, empty the connection token, clear the channel token cache and end
// every channel subscription; resolving → nothing.
//
//   container.read(realtimeLifecycleControllerProvider);   // once, at start-up
//
// UI thread only.
#pragma once

#include "app/core/auth/auth_state.h"

#include <functional>

namespace halvoren {

class RealtimeLifecycleController {
 public:
  struct Actions {
    std::function<bool()> isDisconnected;
    std::function<void()> connect;
    // Disconnect, empty the token, clear caches and subscriptions.
    std::function<void()> signOut;
  };

  explicit RealtimeLifecycleController(Actions actions) : actions_(std::move(actions)) {}

  void onSessionChanged(const AuthState& state);

 private:
  Actions actions_;
};

}  // namespace halvoren
