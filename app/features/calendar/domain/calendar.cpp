#include "app/features/calendar/domain/calendar.h"

#include "app/core/utils/record_text_form.h"
#include "app/features/calendar/domain/calendar_colors.h"
#include "app/features/calendar/domain/calendar_record_support.h"

#include "halvoren_api/model/calendars_models.h"

namespace halvoren {

Calendar Calendar::fromResponse(const api::CalendarResponse& reply) {
  Calendar out;
  out.id = reply.id;
  out.ownerType = reply.owner.type;
  out.ownerId = reply.owner.id;
  out.name = reply.name;
  out.baseColor = reply.color;
  out.policyMode = reply.eventCreatePolicy.mode;
  if (reply.settings) {
    out.enabled = reply.settings->enabled;
    out.colorOverride = reply.settings->colorOverride;
    out.notificationsEnabled = reply.settings->notificationsEnabled;
  }
  out.canCreateEvents = reply.canCreateEvents.value_or(false);
  out.isArchived = reply.isArchived;
  return out;
}

QColor Calendar::color() const { return resolveCalendarColor(baseColor, id, colorOverride); }

QString Calendar::toString() const {
  return RecordTextForm(u"Calendar")
      .field(u"id", id)
      .field(u"ownerType", ownerType)
      .field(u"ownerId", ownerId)
      .field(u"name", name)
      .field(u"baseColor", baseColor)
      .field(u"policyMode", policyMode)
      .field(u"enabled", enabled)
      .field(u"colorOverride", colorOverride)
      .field(u"notificationsEnabled", notificationsEnabled)
      .field(u"canCreateEvents", canCreateEvents)
      .field(u"isArchived", isArchived)
      .text();
}

size_t qHash(const Calendar& value, size_t seed) {
  return qHashMulti(seed, value.id, value.ownerType, hashOf(value.ownerId), value.name,
                    hashOf(value.baseColor), value.policyMode, value.enabled, hashOf(value.colorOverride),
                    value.notificationsEnabled, value.canCreateEvents, value.isArchived);
}

}  // namespace halvoren
