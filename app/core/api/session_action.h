// runSessionAction: awaits a session-ending action for an interceptor, swallowing its failure except a
// "not implemented" one (a provider the application forgot to wire), which must surface.
//
//   co_await runSessionAction(onTokenReuse_);   // throws only ProviderNotImplementedError
//
// UI thread only.
#pragma once

#include "foundation/async/task.h"

#include <exception>
#include <functional>

namespace halvoren {

QCoro::Task<> runSessionAction(std::function<QCoro::Task<>()> action);

}  // namespace halvoren
