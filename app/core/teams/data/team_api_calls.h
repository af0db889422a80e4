// TeamApiCalls<MapFailure>: the steps around a team repository's REST calls (a group's, a ministry's): each
// call's HTTP failure becomes the feature's exception (`MapFailure(e)` returns it), and its reply becomes
// nothing, the list of records it holds, the one record it must hold, or the ids a roster call added.
//
//   using Calls = TeamApiCalls<&mapGroupsHttpException>;
//   return Calls::records<GroupMember>(api_->listGroupMembers(groupId));
//   return Calls::one<SmallGroup>(api_->getGroup(groupId), u"getGroup");   // Error when the body is empty
//
// Other errors pass unchanged. UI thread (the calls' own).
#pragma once

#include "app/core/api/api_reply_payload.h"

#include "foundation/async/task.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/map_http_failure.h"
#include "halvoren_api/src/api/api_reply.h"

#include <QtCore/QList>

namespace halvoren {

template <auto MapFailure>
struct TeamApiCalls {
  template <typename Reply>
  static QCoro::Task<Reply> mapped(QCoro::Task<Reply> call) {
    return foundation::mapHttpFailure(std::move(call),
                                      [](const foundation::HttpException& e) { return MapFailure(e); });
  }

  // The operations that answer nothing: the reply is dropped.
  template <typename Reply>
  static QCoro::Task<> done(QCoro::Task<Reply> call) {
    co_await mapped(std::move(call));
  }

  // The envelope's list, each item read with Record::fromResponse; none without a body.
  template <typename Record, typename Envelope>
  static QCoro::Task<QList<Record>> records(QCoro::Task<api::ApiReply<Envelope>> call) {
    const auto reply = co_await mapped(std::move(call));
    QList<Record> out;
    if (!reply.data) co_return out;
    out.reserve(reply.data->data.size());
    for (const auto& item : reply.data->data) out.append(Record::fromResponse(item));
    co_return out;
  }

  template <typename Record, typename Envelope>
  static QCoro::Task<Record> one(QCoro::Task<api::ApiReply<Envelope>> call, const char16_t* operation) {
    const auto reply = co_await mapped(std::move(call));
    co_return Record::fromResponse(payloadOf(reply, operation).data);
  }

  // The ids an add to a roster added; none when the server says nothing.
  template <typename Envelope>
  static QCoro::Task<QList<qint64>> added(QCoro::Task<api::ApiReply<Envelope>> call) {
    const auto reply = co_await mapped(std::move(call));
    if (!reply.data) co_return QList<qint64>();
    co_return reply.data->data.addedUserIds;
  }
};

// Each id once, in the order of its first occurrence (a roster add sends no id twice).
QList<qint64> teamDistinctIds(const QList<qint64>& ids);

}  // namespace halvoren
