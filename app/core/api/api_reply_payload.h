// payloadOf: the decoded envelope of a REST reply whose body must not be empty; an empty body is an Error that
// names the operation, which a repository reports like any other unreadable reply.
//
//   const api::GetGroupApiResponse& envelope = payloadOf(reply, u"getGroup");
//
// Any thread; the envelope lives as long as the reply.
#pragma once

#include "foundation/async/error.h"
#include "halvoren_api/src/api/api_reply.h"

#include <QtCore/QString>

namespace halvoren {

template <typename Envelope>
const Envelope& payloadOf(const api::ApiReply<Envelope>& reply, const char16_t* operation) {
  if (!reply.data) throw Error(QStringLiteral("Empty response from ") + QString::fromUtf16(operation));
  return *reply.data;
}

}  // namespace halvoren
