// mapHttpFailure: awaits one REST call and turns the HTTP client's failure into the feature's own, so that
// every repository maps its failures in one place and never lets an HttpException reach a screen.
//
//   template <typename Reply>
//   QCoro::Task<Reply> mapped(QCoro::Task<Reply> call) {
//     return foundation::mapHttpFailure(std::move(call), [](const foundation::HttpException& e) {
//       return GroupsException::fromHttp(e);
//     });
//   }
//
// `map` takes the HttpException and returns what is thrown in its place; any other failure passes through.
// The handler only keeps the failure: the mapped exception is thrown outside the catch block, where a
// coroutine may suspend again.
#pragma once

#include "foundation/async/task.h"
#include "foundation/http/http_exception.h"

#include <optional>
#include <utility>

namespace halvoren::foundation {

template <typename Reply, typename Map>
QCoro::Task<Reply> mapHttpFailure(QCoro::Task<Reply> call, Map map) {
  std::optional<HttpException> failure;
  std::optional<Reply> reply;
  try {
    reply = co_await std::move(call);
  } catch (const HttpException& e) {
    failure = e;
  }
  if (failure) throw map(*failure);
  co_return std::move(*reply);
}

}  // namespace halvoren::foundation
