// UiError: the one way a failure reaches a screen — one of eight kinds, chosen by classifyError.
//
//   UiError e = classifyError(std::current_exception());
//   if (auto* inline_ = std::get_if<InlineUiError>(&e)) showInline(inline_->message);
//   else if (std::holds_alternative<NetworkUiError>(e)) showRetrying();
//
// Immutable values compared by value; any thread.
#pragma once

#include "foundation/async/duration.h"

#include <QtCore/QString>

#include <optional>
#include <utility>
#include <variant>

namespace halvoren {

// The request did not get through, or the exchange broke off.
struct NetworkUiError {
  bool operator==(const NetworkUiError&) const = default;
};
// The client cancelled the request.
struct CancelledUiError {
  bool operator==(const CancelledUiError&) const = default;
};
struct MaintenanceUiError {
  bool operator==(const MaintenanceUiError&) const = default;
};
// The server refuses this client version.
struct UpdateRequiredUiError {
  bool operator==(const UpdateRequiredUiError&) const = default;
};
// Refused for lack of rights, or the module is switched off.
//
// The kinds with fields have constructors: g++ 12 destroys an aggregate temporary twice when it appears in a
// co_await expression (`co_await report(UnexpectedUiError{…})`).
struct PermissionUiError {
  explicit PermissionUiError(QString message = {}) : message(std::move(message)) {}
  QString message;
  bool operator==(const PermissionUiError&) const = default;
};
// The server rejected the input ("VALIDATION.FAILED").
struct FieldUiError {
  explicit FieldUiError(QString message = {}) : message(std::move(message)) {}
  QString message;
  bool operator==(const FieldUiError&) const = default;
};
// Any other refusal, shown where the action was taken.
struct InlineUiError {
  InlineUiError(QString code = {}, QString message = {},
                std::optional<foundation::Duration> retryAfter = std::nullopt)
      : code(std::move(code)), message(std::move(message)), retryAfter(retryAfter) {}
  QString code;
  QString message;
  std::optional<foundation::Duration> retryAfter;
  bool operator==(const InlineUiError&) const = default;
};
// A server failure, a reply of unexpected shape or a fault of the client; the user may report it.
struct UnexpectedUiError {
  UnexpectedUiError(std::optional<QString> code = std::nullopt,
                    std::optional<QString> requestId = std::nullopt,
                    std::optional<QString> message = std::nullopt)
      : code(std::move(code)), requestId(std::move(requestId)), message(std::move(message)) {}
  std::optional<QString> code;
  std::optional<QString> requestId;
  std::optional<QString> message;
  bool operator==(const UnexpectedUiError&) const = default;
};

using UiError = std::variant<NetworkUiError, CancelledUiError, MaintenanceUiError, UpdateRequiredUiError,
                             PermissionUiError, FieldUiError, InlineUiError, UnexpectedUiError>;

}  // namespace halvoren
