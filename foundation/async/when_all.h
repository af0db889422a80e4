// whenAll: await several tasks that already run side by side.
//
// QCoro tasks start eagerly, so the tasks run concurrently before whenAll is even awaited. whenAll waits for
// every one of them, also after a failure, and then returns the values in order or rethrows the first error
// (by position).
//
//   std::vector<QCoro::Task<Page>> pages;
//   for (int i = 0; i < 3; ++i) pages.push_back(api->page(i));
//   QList<Page> all = co_await whenAll(std::move(pages));
//
// UI thread only.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <exception>
#include <vector>

namespace halvoren::foundation {

template <typename T>
QCoro::Task<QList<T>> whenAll(std::vector<QCoro::Task<T>> tasks) {
  QList<T> values;
  values.reserve(static_cast<qsizetype>(tasks.size()));
  std::exception_ptr firstError;
  for (auto& task : tasks) {
    try {
      auto value = co_await std::move(task);
      if (!firstError) values.append(std::move(value));
    } catch (...) {
      if (!firstError) firstError = std::current_exception();
    }
  }
  if (firstError) std::rethrow_exception(firstError);
  co_return values;
}

inline QCoro::Task<> whenAll(std::vector<QCoro::Task<>> tasks) {
  std::exception_ptr firstError;
  for (auto& task : tasks) {
    try {
      co_await std::move(task);
    } catch (...) {
      if (!firstError) firstError = std::current_exception();
    }
  }
  if (firstError) std::rethrow_exception(firstError);
}

}  // namespace halvoren::foundation
