// The two session facts every per-session task service is built from, as selectors: the active workspace
// while signed in with one, and the signed-in user's id once loaded. A provider that watches them through
// select() is rebuilt only when the value changes, not on every equal-looking session state (a token
// refresh).
//
//   const auto ws = ref.watch(authStateControllerProvider.select(signedInTaskWorkspace));
//   const auto userId = ref.watch(currentUserIdProvider.select(loadedTaskUserId));
//   if (!ws || !userId) return std::make_shared<TasksSyncService>();   // no session
//
// Pure functions, and the one-value stream of the signed-out case:
//   if (!ws) return taskSessionlessValue(QList<Task>{});
#pragma once

#include "app/core/auth/auth_state.h"

#include "foundation/reactive/async_value.h"
#include "foundation/reactive/stream.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

inline std::optional<QString> signedInTaskWorkspace(const AuthState& state) {
  if (state.kind() != AuthState::Kind::Authenticated) return std::nullopt;
  return state.workspaceId();
}

// None while the id loads, failed to load or nobody is signed in.
inline std::optional<qint64> loadedTaskUserId(const foundation::AsyncValue<std::optional<qint64>>& value) {
  return value.hasValue() ? *value.value() : std::nullopt;
}

// A stream that gives `value` once, to its one listener: what a task stream provider yields without a
// session.
template <typename T>
foundation::Stream<T> taskSessionlessValue(T value) {
  // Single-subscription: keeps the value until the provider listens.
  auto controller = foundation::StreamController<T>::single();
  controller.add(std::move(value));
  return controller.stream();
}

}  // namespace halvoren
