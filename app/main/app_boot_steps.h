// The boot steps of start-up: the background services started one after another, in an order that carries
// meaning (the realtime lifecycle first, so that it sees every later change of the session state; the session
// bootstrap last, so that every listener of the session state is in place before the stored session is
// settled), then the guard that keeps a stored session from staying resolving.
//
//   std::vector<foundation::Subscription> keep = runAppBootSteps(container, breadcrumbs);
//   ensureAppBootCannotStall(container, breadcrumbs);
//
// A step that throws is reported ("boot" breadcrumb) and skipped; the following steps still run. A step
// marked kept alive subscribes to its provider for the life of the process: the returned subscriptions must
// be kept. A step marked afterFirstScreen waits for the first screen's content. UI thread only.
#pragma once

#include "app/core/boot/boot_leg.h"
#include "app/core/errors/breadcrumb_buffer.h"

#include "foundation/di/provider_container.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace halvoren {

struct AppBootStep {
  QString name;
  std::function<void(foundation::ProviderContainer&, std::vector<foundation::Subscription>&)> run;
  // Runs once the first screen shows its content (FirstScreenContent) instead: a step that writes to the
  // local database, whose one thread would read that screen's cached rows only after the write and its disk
  // syncs. Such a step keeps no subscription.
  bool afterFirstScreen = false;
};

// The steps in the order they run.
QList<AppBootStep> appBootSteps();

// The reporter of the "realtimeLifecycle" step: the breadcrumb says that realtime is off for the session.
BootReporter reportRealtimeOff(std::shared_ptr<BreadcrumbBuffer> breadcrumbs);

// Runs every step through runBootStep; the first reports through reportRealtimeOff, the others through
// reportDegradedLeg.
std::vector<foundation::Subscription> runAppBootSteps(foundation::ProviderContainer& container,
                                                      std::shared_ptr<BreadcrumbBuffer> breadcrumbs);

// ensureBootResolveCannotStall with a report that adds a "boot" breadcrumb and prints the text.
void ensureAppBootCannotStall(foundation::ProviderContainer& container,
                              std::shared_ptr<BreadcrumbBuffer> breadcrumbs);

}  // namespace halvoren
