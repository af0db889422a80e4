// EventCheckInRepository: the check-in desk's gateway to the server: what the member may do at an event,
// checking a participant in by badge, by hand, after choosing among several posts or with a session
// registration on the spot, the search of participants by name and the removal of a check-in. Each method
// calls one operation of the check-in API and turns every HTTP failure into an EventsException, as the
// events repository does; a success without data fails with `unknown`, except the search (empty list).
//
//   std::shared_ptr<EventCheckInRepository> repo = ref.watch(eventCheckInRepositoryProvider);
//   EventCheckInResult r = co_await repo->scanBadge(eventId, code, targets);   // targets[0]: the main post
//
// The scan sends the first post at the top level and every post in `targets`. The search always asks for
// the first page of 20. Keeps no state and never retries. UI thread only.
#pragma once

#include "app/features/events/domain/checkin/event_check_in_candidate.h"
#include "app/features/events/domain/checkin/event_check_in_context.h"
#include "app/features/events/domain/checkin/event_check_in_result.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class HttpClient;
}  // namespace halvoren::foundation

namespace halvoren {

namespace api {
class EventsCheckInApi;
}  // namespace api

class EventCheckInRepository {
 public:
  explicit EventCheckInRepository(std::shared_ptr<foundation::HttpClient> client);
  ~EventCheckInRepository();

  QCoro::Task<EventCheckInContext> getCheckInContext(qint64 eventId);
  QCoro::Task<EventCheckInResult> scanBadge(qint64 eventId, QString payload,
                                            QList<EventCheckInTarget> targets);
  QCoro::Task<EventCheckInResult> confirmCheckInTarget(qint64 eventId, qint64 participantId,
                                                       EventCheckInTarget target);
  QCoro::Task<EventCheckInResult> registerAndCheckIn(qint64 eventId, qint64 participantId, qint64 sessionId);
  QCoro::Task<EventCheckInResult> checkInManually(qint64 eventId, qint64 participantId,
                                                  EventCheckInScope scope, std::optional<qint64> sessionId);
  QCoro::Task<QList<EventCheckInCandidate>> searchCheckInCandidates(qint64 eventId, QString query,
                                                                    EventCheckInScope scope,
                                                                    std::optional<qint64> sessionId);
  QCoro::Task<> revokeCheckIn(qint64 eventId, qint64 participantId, EventCheckInScope scope,
                              std::optional<qint64> sessionId);

 private:
  std::shared_ptr<api::EventsCheckInApi> api_;
};

// Built over the session's shared HTTP client and rebuilt when it changes. Auto-dispose.
extern const foundation::Provider<std::shared_ptr<EventCheckInRepository>> eventCheckInRepositoryProvider;

}  // namespace halvoren
