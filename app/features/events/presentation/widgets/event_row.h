// The row of one event in the events module's painted list (FormCardRows): the logo (when the event has one
// in its media) in a 40 px square with corners of 10, the title on up to two lines, and its dates followed by
// " · " and the venue on up to two lines, with the chevron; the row of the event that the detail pane shows is
// tinted.
//
//   rows->setPictures(kEventRowLogoThumb, eventLogoRowThumb);
//   rows->setRows({eventCardRow(event, localeName, event.id == selectedId)});
//
// Keys: the row "event-row-<id>". Any thread for the texts; the rows are the UI thread's.
#pragma once

#include "app/core/ui/avatar/row_pictures.h"
#include "app/core/ui/form/form_card_rows.h"
#include "app/features/events/domain/event.h"

namespace halvoren {

// The server thumbnail a row's logo is drawn from.
inline constexpr int kEventRowLogoThumb = 96;

QString eventRowKey(qint64 eventId);
// What the second line of an event's row says: its dates, then " · " and the venue when there is one.
QString eventRowDetails(const Event& event, const QString& localeName);
FormCardRows::Row eventCardRow(const Event& event, const QString& localeName, bool selected);
// Where the thumbnail of an event media key is (none for any other key).
std::optional<RowThumb> eventLogoRowThumb(const QString& mediaKey, int size, const MediaUrlBases& bases);

}  // namespace halvoren
