#include "app/features/events/domain/event.h"

#include "app/core/utils/record_text_form.h"
#include "app/features/events/domain/events_record_text.h"

#include "foundation/di/family_key.h"
#include "halvoren_api/model/events_models.h"

#include <tuple>

namespace halvoren {

Event Event::fromResponse(const api::EventResponse& response) {
  Event out;
  out.id = response.id;
  out.title = response.title;
  out.slug = response.slug;
  out.description = response.description;
  out.logoKey = response.logoKey;
  out.bannerKey = response.bannerKey;
  out.startsAt = response.startsAt;
  out.endsAt = response.endsAt;
  out.startsOn = response.startsOn;
  out.endsOn = response.endsOn;
  out.timezone = response.timezone;
  out.venue = response.venue;
  out.status = response.status;
  out.isKeyEvent = response.isKeyEvent;
  out.showInShowcase = response.showInShowcase;
  return out;
}

QString Event::toString() const {
  return RecordTextForm(u"Event")
      .field(u"id", id)
      .field(u"title", title)
      .field(u"slug", slug)
      .field(u"description", description)
      .field(u"logoKey", logoKey)
      .field(u"bannerKey", bannerKey)
      .field(u"startsAt", eventsInstantText(startsAt))
      .field(u"endsAt", eventsInstantText(endsAt))
      .field(u"startsOn", eventsInstantText(startsOn))
      .field(u"endsOn", eventsInstantText(endsOn))
      .field(u"timezone", timezone)
      .field(u"venue", venue)
      .field(u"status", status)
      .field(u"isKeyEvent", isKeyEvent)
      .field(u"showInShowcase", showInShowcase)
      .text();
}

size_t qHash(const Event& value, size_t seed) {
  return foundation::hashValue(
      std::tie(value.id, value.title, value.slug, value.description, value.logoKey, value.bannerKey,
               value.startsAt, value.endsAt, value.startsOn, value.endsOn, value.timezone, value.venue,
               value.status, value.isKeyEvent, value.showInShowcase),
      seed);
}

}  // namespace halvoren
