#include "foundation/di/provider_errors.h"

namespace halvoren::foundation {

namespace {
QString notImplementedText(const QString& providerName, const QString& message) {
  if (message.isEmpty()) {
    return providerName + QStringLiteral(" has no default: override it when creating the ProviderContainer");
  }
  // A message is shown to whoever wires the container; it has to say which provider it is about.
  if (message.contains(providerName)) return message;
  return providerName + QStringLiteral(": ") + message;
}
}  // namespace

ProviderNotImplementedError::ProviderNotImplementedError(const QString& providerName, const QString& message)
    : Error(notImplementedText(providerName, message)), providerName_(providerName) {}

}  // namespace halvoren::foundation
