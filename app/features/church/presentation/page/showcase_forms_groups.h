// The church's public forms as its page lists them: grouped by the event they belong to (one group per event
// poster, or per event title when there is no poster), in the order the events first appear, with the forms
// of no event last; and the date line of an event's header.
//
//   for (const ShowcaseFormsGroup& g : groupShowcaseForms(showcase.forms)) { ... g.event, g.forms ... }
//   showcaseFormsDateLine(*g.event, QLocale(u"ru"_s));   // "5–7 декабря", "30 ноября – 2 декабря"
//
// Pure; any thread.
#pragma once

#include "app/features/church/domain/church_showcase.h"

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct ShowcaseFormsGroup {
  std::optional<PublicFormEventBriefView> event;  // none: the forms of no event
  QList<PublicFormCard> forms;                    // never empty, in the showcase's order
  bool operator==(const ShowcaseFormsGroup&) const = default;
};

QList<ShowcaseFormsGroup> groupShowcaseForms(const QList<PublicFormCard>& forms);

// "event:" and the trimmed poster slug when it is not blank, else "title:" and the trimmed title.
QString showcaseFormsGroupKey(const PublicFormEventBriefView& event);

// The key a group's block carries after "showcase-forms-block-": the event's key, or "general".
QString showcaseFormsBlockKey(const ShowcaseFormsGroup& group);

// None without a start. Dates in the event's own zone (the device's when the zone is unknown), "d MMMM" in
// `locale`, never with a year: one day, "5–7 May" within a month, "30 May – 2 June" across months.
std::optional<QString> showcaseFormsDateLine(const PublicFormEventBriefView& event, const QLocale& locale);

}  // namespace halvoren
