// The errors the container throws on purpose.
//
// ProviderNotImplementedError: a provider declared without a default recipe (a port the application wires in
// main, a fake-only test seam) was read in a container that does not override it. Its message always names
// the provider; a provider may supply its own text:
//
//   const auto httpClientProvider = Provider<std::shared_ptr<HttpClient>>::mustOverride(
//       "httpClientProvider", "httpClientProvider must be overridden in main");
//
// ProviderCycleError: a member was read while it was being built, directly or through the providers its build
// reads. The message lists the chain ("a → b → a").
//
// Value types; copy freely.
#pragma once

#include "foundation/async/error.h"

namespace halvoren::foundation {

class ProviderNotImplementedError : public Error {
 public:
  explicit ProviderNotImplementedError(const QString& providerName, const QString& message = {});
  const QString& providerName() const { return providerName_; }

 private:
  QString providerName_;
};

class ProviderCycleError : public StateError {
 public:
  using StateError::StateError;
};

}  // namespace halvoren::foundation
