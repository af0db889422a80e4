// Test helpers for code that sends requests through HttpClient: run a request to its end and get the
// HttpException it failed with.
//
//   auto failure = httpFailure(clock, client.fetch(options));          // virtual time (FakeClock)
//   ASSERT_TRUE(failure); EXPECT_EQ(failure->kind(), HttpErrorKind::badResponse);
//   auto real = httpFailure(client.fetch(options));                     // real event loop (127.0.0.1)
//
// Tests only (include from *_test.cpp; needs foundation_testing). UI thread.
#pragma once

#include "foundation/http/http_exception.h"
#include "foundation/testing/run_async.h"

#include "foundation/async/task.h"

#include <chrono>
#include <optional>

namespace halvoren::foundation {
class FakeClock;
}  // namespace halvoren::foundation

namespace halvoren::foundation::testing {

// None when the task succeeded; any other exception passes through.
template <typename T>
std::optional<HttpException> httpFailure(FakeClock& clock, QCoro::Task<T> task) {
  try {
    runTask(clock, std::move(task));
  } catch (const HttpException& e) {
    return e;
  }
  return std::nullopt;
}

template <typename T>
std::optional<HttpException> httpFailure(QCoro::Task<T> task,
                                         std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  try {
    runTask(std::move(task), limit);
  } catch (const HttpException& e) {
    return e;
  }
  return std::nullopt;
}

}  // namespace halvoren::foundation::testing
