// PublicEventRepository: an event's public page, which anybody may open without signing in: the event with
// its speakers, its programme (one flat list; parts name their session) and its registration block, read
// from the public events operation.
//
//   events::PublicEvent event = co_await repository->fetchPublicEvent(u"grace"_s, u"summer-2026"_s);
//
// Fails with PublicEventException: `eventNotFound` for 404, `rateLimited` for 429 (with the retry-after
// seconds when given), `unknown` for anything else and for a success without its data. UI thread only.
#pragma once

#include "app/features/events/domain/public_event_exception.h"

#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <tuple>

namespace halvoren::foundation {
class HttpClient;
class HttpException;
}  // namespace halvoren::foundation

namespace halvoren {

namespace api {
class EventsPublicApi;
struct PublicEventResponse;
}  // namespace api

namespace events {

struct PublicEventSpeaker {
  qint64 id = 0;
  QString name;
  std::optional<QString> bio;
  std::optional<QString> photoUrl;
  bool operator==(const PublicEventSpeaker&) const = default;
};

struct PublicEventSession {
  qint64 id = 0;
  std::optional<qint64> parentSessionId;
  QString title;
  foundation::DateTime startsAt;
  foundation::DateTime endsAt;
  QString type;
  std::optional<QString> trackTitle;
  std::optional<QString> locationName;
  QList<qint64> speakerIds;
  bool operator==(const PublicEventSession&) const = default;
};

// The viewer's own submission of the registration form.
struct PublicEventSubmission {
  qint64 id = 0;
  foundation::DateTime submittedAt;
  bool operator==(const PublicEventSubmission&) const = default;
};

struct PublicEventRegistrationInfo {
  bool open = false;
  std::optional<qint64> formId;
  std::optional<foundation::DateTime> opensAt;
  std::optional<foundation::DateTime> closesAt;
  std::optional<PublicEventSubmission> mySubmission;
  bool operator==(const PublicEventRegistrationInfo&) const = default;
};

struct PublicEvent {
  qint64 id = 0;
  QString title;
  std::optional<QString> description;
  foundation::DateTime startsAt;
  foundation::DateTime endsAt;
  QString timezone;
  std::optional<QString> venue;
  std::optional<QString> logoUrl;
  std::optional<QString> bannerUrl;
  QList<PublicEventSpeaker> speakers;
  QList<PublicEventSession> sessions;
  PublicEventRegistrationInfo registration;

  static PublicEvent fromResponse(const api::PublicEventResponse& response);
  bool operator==(const PublicEvent&) const = default;
};

}  // namespace events

// The PublicEventException an HTTP failure of the public page stands for.
PublicEventException mapPublicEventHttpException(const foundation::HttpException& failure);

class PublicEventRepository {
 public:
  explicit PublicEventRepository(std::shared_ptr<foundation::HttpClient> client);
  ~PublicEventRepository();

  QCoro::Task<events::PublicEvent> fetchPublicEvent(QString slug, QString eventSlug);

 private:
  std::shared_ptr<api::EventsPublicApi> api_;
};

struct PublicEventKey {
  QString slug;
  QString eventSlug;
  bool operator==(const PublicEventKey&) const = default;
};
size_t qHash(const PublicEventKey& key, size_t seed = 0);

// Over the shared HTTP client; kept for the container's life.
extern const foundation::Provider<std::shared_ptr<PublicEventRepository>> publicEventRepositoryProvider;
// One event's public page; the page's "Retry" invalidates it. Auto-dispose.
extern const foundation::FutureFamily<events::PublicEvent, PublicEventKey> publicEventProvider;

}  // namespace halvoren
