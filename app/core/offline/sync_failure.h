// SyncFailure: a failure that knows whether the server was unreachable, and the test retry loops use.
//
// Feature exceptions (chat, contacts, tasks) derive from it beside halvoren::Error, so that a loop can tell a
// network outage (short back-off, never gives up) from a refusal (long schedule, then quiet):
//
//   class ContactsException : public Error, public SyncFailure { … bool isNetwork() const override; };
//   if (isNetworkFailure(std::current_exception())) …
//
// Pure; any thread.
#pragma once

#include <exception>

namespace halvoren {

class SyncFailure {
 public:
  virtual ~SyncFailure() = default;
  virtual bool isNetwork() const = 0;
};

// A SyncFailure answers by its own flag, even when an HTTP failure lies underneath; any other failure is a
// network failure exactly when classifyError makes it a NetworkUiError. A null pointer is not one.
bool isNetworkFailure(const std::exception_ptr& failure);

}  // namespace halvoren
