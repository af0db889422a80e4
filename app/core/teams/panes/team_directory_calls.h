// The two steps around each call of a team directory's repository (groups, ministries): a failure of the HTTP
// client becomes the feature's directory exception, and a reply without its body becomes the feature's
// "Empty response from <operation>". TeamDirectoryFailures is how a feature throws both.
//
//   auto call = directoryApi->getGroupDirectoryCard(groupId, latitude, longitude);
//   auto awaited = awaitTeamDirectoryCall(std::move(call), failures);   // a statement of its own, as below
//   auto reply = co_await std::move(awaited);
//   co_return teamDirectoryBody(reply, failures, u"getGroupDirectoryCard"_s);
//
// UI thread (the calls' own); the failures' functions throw and never return.
#pragma once

#include "foundation/async/task.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <functional>

namespace halvoren {

struct TeamDirectoryFailures {
  // Throws the feature's exception for a failure of the HTTP client.
  std::function<void(const foundation::HttpException&)> throwMapped;
  // Throws the feature's exception for a reply of `operation` without its body.
  std::function<void(const QString& operation)> throwEmpty;
};

template <typename Reply>
QCoro::Task<Reply> awaitTeamDirectoryCall(QCoro::Task<Reply> call, TeamDirectoryFailures failures) {
  std::optional<Reply> reply;
  try {
    reply.emplace(co_await std::move(call));
  } catch (const foundation::HttpException& e) {
    failures.throwMapped(e);
    throw;
  }
  co_return std::move(*reply);
}

// The body of `reply` (its envelope's data).
template <typename Reply>
auto teamDirectoryBody(const Reply& reply, const TeamDirectoryFailures& failures, const QString& operation) {
  if (!reply.data) failures.throwEmpty(operation);
  return reply.data->data;
}

}  // namespace halvoren
