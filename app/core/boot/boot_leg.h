// Boot legs and boot steps: start-up waits for what it needs and starts its services without ever getting
// stuck on one of them.
//
// A leg is an asynchronous read bounded by a deadline and backed by a fallback; a step is the synchronous
// start of a background service. Neither fails: a missed deadline or an error is printed ("Boot leg "x"
// timedOut, continuing degraded: …"), handed to the reporter, and start-up carries on degraded.
//
//   auto kv = co_await runBootLeg<QHash<QString, QString>>(clock, [db] { return readBootKv(db); },
//                                                         [] { return QHash<QString, QString>{}; },
//                                                         u"kv"_s, reportDegradedLeg(crumbs));
//   runBootStep(u"connectivity"_s, [&] { container.read(connectivityProvider); }, reportDegradedLeg(crumbs));
//
// UI thread only. A leg's work is not cancelled at its deadline: it runs on and its late outcome is dropped.
#pragma once

#include "app/core/errors/breadcrumb_buffer.h"

#include "foundation/async/clock.h"
#include "foundation/async/error.h"
#include "foundation/async/with_timeout.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace halvoren {

enum class BootLegOutcome { timedOut, failed };

// "timedOut" or "failed".
QString bootLegOutcomeName(BootLegOutcome outcome);
// "BootLegOutcome.timedOut" or "BootLegOutcome.failed".
QString toString(BootLegOutcome outcome);

using BootReporter =
    std::function<void(const QString& name, BootLegOutcome outcome, std::exception_ptr error)>;

// Prints the degraded line and calls the reporter. C++ exceptions carry no stack trace, so the line has no
// second part.
void reportBootFailure(const QString& name, BootLegOutcome outcome, std::exception_ptr error,
                       const BootReporter& reporter);

// The reporter start-up gives its legs and steps: a "boot" breadcrumb "<name> <outcome>: <error>".
BootReporter reportDegradedLeg(std::shared_ptr<BreadcrumbBuffer> breadcrumbs);

inline constexpr foundation::Duration defaultBootLegDeadline = std::chrono::seconds(10);

template <typename T>
QCoro::Task<T> runBootLeg(foundation::Clock& clock, std::function<QCoro::Task<T>()> work,
                          std::function<T()> fallback, QString name, BootReporter reporter,
                          foundation::Duration deadline = defaultBootLegDeadline) {
  std::exception_ptr failure;
  bool timedOut = false;
  try {
    auto state = co_await foundation::detail::raceDeadline(clock, work(), deadline);
    timedOut = state->timedOut;
    if (!timedOut) co_return state->get();
  } catch (...) {
    failure = std::current_exception();
  }
  if (timedOut) {
    reportBootFailure(name, BootLegOutcome::timedOut,
                      std::make_exception_ptr(foundation::TimeoutError(QStringLiteral("Timed out"))),
                      reporter);
  } else {
    reportBootFailure(name, BootLegOutcome::failed, failure, reporter);
  }
  co_return fallback();
}

// Runs `action`; a throw is reported and swallowed. Work the action starts asynchronously is not watched.
void runBootStep(const QString& name, const std::function<void()>& action, const BootReporter& reporter);

}  // namespace halvoren
