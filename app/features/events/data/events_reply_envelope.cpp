#include "app/features/events/data/events_reply_envelope.h"

namespace halvoren {

bool isEventsSuccessWithoutData(const foundation::HttpException& failure) {
  if (!failure.response()) return false;
  const foundation::HttpResponse& reply = *failure.response();
  const int status = reply.statusCode.value_or(0);
  if (status < 200 || status >= 300) return false;
  const foundation::Json* body = reply.data.json();
  if (!body || !body->is_object()) return false;
  const auto data = body->find("data");
  return data == body->end() || data->is_null();
}

}  // namespace halvoren
