// NamedAudience: a saved audience of the workspace, offered by the event form's audience sheet.
//
//   QList<NamedAudience> all = co_await audienceRepository->listAudiences();
//
// Its definition and times are not kept. Equality is by value. Any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

namespace api {
struct AudienceResponse;
}  // namespace api

struct NamedAudience {
  qint64 id = 0;
  QString name;
  bool isArchived = false;

  static NamedAudience fromResponse(const api::AudienceResponse& reply);

  bool operator==(const NamedAudience&) const = default;
};

}  // namespace halvoren
