// The calls of a team directory's repository (groups, ministries) that both features make alike: the
// failures their calls throw (team_directory_calls.h), and a message to a directory team's leaders.
//
//   const TeamDirectoryFailures& f = teamDirectoryFailures<GroupsDirectoryException,
//       &mapGroupsDirectoryHttpException, GroupsDirectoryErrorReason::unknown>();
//   return contactTeamLeaders<api::GroupContactLeaderRequest>(attempts_, u"group-contact:12"_s, message,
//       [api](const QString& key, const auto& request) { return api->contactGroupLeader(12, key, request); },
//       f, u"contactGroupLeader"_s);
//
// UI thread (the calls' own).
#pragma once

#include "app/core/api/idempotency_attempts.h"
#include "app/core/teams/panes/team_directory_calls.h"

#include "foundation/async/task.h"
#include "foundation/http/http_exception.h"
#include "foundation/json/json.h"

#include <QtCore/QString>

#include <memory>
#include <type_traits>
#include <utility>

namespace halvoren {

// A failure of the HTTP client as `Map` makes it; a reply without its body as `Exception(Unknown, "Empty
// response from <operation>")`.
template <typename Exception, auto Map, auto Unknown>
const TeamDirectoryFailures& teamDirectoryFailures() {
  static const TeamDirectoryFailures each{
      .throwMapped = [](const foundation::HttpException& e) { throw Map(e); },
      .throwEmpty =
          [](const QString& operation) {
            throw Exception(Unknown, QStringLiteral("Empty response from ") + operation);
          }};
  return each;
}

// Sends `message` to the leaders once per attempt under `target` (a retry after no reply is stored once):
// `send(key, request)` makes the call named `operation`. Completes with the reply's body.
template <typename Request, typename Send,
          typename Reply = typename std::invoke_result_t<Send&, const QString&, const Request&>::value_type>
QCoro::Task<std::decay_t<decltype(std::declval<Reply&>().data->data)>> contactTeamLeaders(
    std::shared_ptr<IdempotencyAttempts> attempts, QString target, QString message, Send send,
    TeamDirectoryFailures failures, QString operation) {
  Request request;
  request.message = std::move(message);
  const foundation::Json content = request.toJson();
  auto call = sendOnce(std::move(attempts), std::move(target), content,
                       [send = std::move(send), request = std::move(request)](const QString& key) {
                         return send(key, request);
                       });
  auto awaited = awaitTeamDirectoryCall(std::move(call), failures);
  const Reply reply = co_await std::move(awaited);
  co_return teamDirectoryBody(reply, failures, operation);
}

}  // namespace halvoren
