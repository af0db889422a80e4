// The event form's remembered choices, kept on this device as JSON text in the key-value table:
// - EventLastUsed ("calendar.event_form.last_used"): the calendar, duration and reminders of the last event
//   the form created;
// - EventFormTemplate ("calendar.event_form.templates", an array of at most 5, newest first): a reusable copy
//   of a created event's title, calendar, start time, duration, all-day flag, reminders, location and named
//   audience;
// - EventFormPrefs: both, as the form reads them.
//
//   EventFormPrefs prefs{decodeEventLastUsed(stored.value(kKey)), decodeEventTemplates(stored.value(kKey2))};
//   QList<EventFormTemplate> next = pushEventTemplate(prefs.templates, made);   // one per calendar and title
//
// Decoding is forgiving about shape and strict about types: text that is not JSON, or JSON of another shape,
// reads as nothing stored, and entries without a non-empty title or an integer calendar id are skipped; but
// an optional field holding a value of another JSON type (a text where an integer belongs) throws Error, so
// the caller's read fails as a whole. Reminder offsets read as distinct integers ascending; the older single
// "reminderOffsetMinutes" is accepted where "reminderOffsets" is no array.
//
// A template remembers the workspace it was made in ("workspaceId"); its named audience belongs to that
// workspace only, so withAudiencesOf drops the audience of every template made elsewhere (or before the
// workspace was remembered). The records are values with equality. Pure; any thread.
#pragma once

#include "foundation/json/json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

inline constexpr char16_t kEventFormLastUsedKey[] = u"calendar.event_form.last_used";
inline constexpr char16_t kEventFormTemplatesKey[] = u"calendar.event_form.templates";
inline constexpr int kMaxEventFormTemplates = 5;

struct EventLastUsed {
  qint64 calendarId = 0;
  // 1 to 1439; none for an all-day event, an event without end or a longer one.
  std::optional<int> durationMinutes;
  QList<int> reminderOffsets;

  foundation::Json toJson() const;
  // None when "calendarId" is no integer; throws Error when "durationMinutes" is neither integer nor null.
  static std::optional<EventLastUsed> fromJson(const foundation::Json& json);

  bool operator==(const EventLastUsed&) const = default;
};

struct EventFormTemplate {
  QString title;
  qint64 calendarId = 0;
  // Hour × 60 + minute of the start; none for an all-day event.
  std::optional<int> startMinutesOfDay;
  std::optional<int> durationMinutes;
  bool allDay = false;
  QList<int> reminderOffsets;
  std::optional<QString> location;
  QString audiencePreset = QStringLiteral("all");
  // The named audience; none for any other audience.
  std::optional<qint64> audienceId;
  std::optional<QString> audienceName;
  std::optional<int> minAge;
  std::optional<int> maxAge;
  // The workspace the template was made in; its audience is offered only there.
  std::optional<qint64> workspaceId;

  foundation::Json toJson() const;
  // None without a non-empty "title" (not trimmed) and an integer "calendarId"; throws Error for an optional
  // field of another JSON type.
  static std::optional<EventFormTemplate> fromJson(const foundation::Json& json);

  bool operator==(const EventFormTemplate&) const = default;
};

struct EventFormPrefs {
  std::optional<EventLastUsed> lastUsed;
  QList<EventFormTemplate> templates;

  bool operator==(const EventFormPrefs&) const = default;
};

std::optional<EventLastUsed> decodeEventLastUsed(const std::optional<QString>& stored);
QList<EventFormTemplate> decodeEventTemplates(const std::optional<QString>& stored);
// The integers of `list` when it is an array (distinct, ascending); else [legacy] when that is an integer;
// else [].
QList<int> decodeReminderOffsets(const foundation::Json& list, const foundation::Json& legacy);
// Same calendar and the same title trimmed and lower-cased.
bool sameSlot(const EventFormTemplate& a, const EventFormTemplate& b);
// `made` first, then `current` without the templates of its slot, cut to 5.
QList<EventFormTemplate> pushEventTemplate(const QList<EventFormTemplate>& current,
                                           const EventFormTemplate& made);
// The JSON array text stored under kEventFormTemplatesKey.
QString encodeEventTemplates(const QList<EventFormTemplate>& templates);
// `prefs` with the named audience removed from every template not made in `workspaceId`.
EventFormPrefs withAudiencesOf(EventFormPrefs prefs, std::optional<qint64> workspaceId);

}  // namespace halvoren
