#include "app/core/boot/boot_leg.h"

#include "foundation/async/debug_print.h"

namespace halvoren {

QString bootLegOutcomeName(BootLegOutcome outcome) {
  return outcome == BootLegOutcome::timedOut ? QStringLiteral("timedOut") : QStringLiteral("failed");
}

QString toString(BootLegOutcome outcome) {
  return QStringLiteral("BootLegOutcome.") + bootLegOutcomeName(outcome);
}

void reportBootFailure(const QString& name, BootLegOutcome outcome, std::exception_ptr error,
                       const BootReporter& reporter) {
  foundation::debugPrint(QStringLiteral("Boot leg \"") + name + QStringLiteral("\" ") +
                         bootLegOutcomeName(outcome) + QStringLiteral(", continuing degraded: ") +
                         foundation::describeException(error));
  if (reporter) reporter(name, outcome, error);
}

BootReporter reportDegradedLeg(std::shared_ptr<BreadcrumbBuffer> breadcrumbs) {
  return [breadcrumbs = std::move(breadcrumbs)](const QString& name, BootLegOutcome outcome,
                                                std::exception_ptr error) {
    if (!breadcrumbs) return;
    breadcrumbs->add(QStringLiteral("boot"), name + QLatin1Char(' ') + bootLegOutcomeName(outcome) +
                                                 QStringLiteral(": ") + foundation::describeException(error));
  };
}

void runBootStep(const QString& name, const std::function<void()>& action, const BootReporter& reporter) {
  try {
    action();
  } catch (...) {
    reportBootFailure(name, BootLegOutcome::failed, std::current_exception(), reporter);
  }
}

}  // namespace halvoren
