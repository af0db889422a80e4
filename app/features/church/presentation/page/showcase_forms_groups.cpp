#include "app/features/church/presentation/page/showcase_forms_groups.h"

#include "app/core/utils/zoned_wall_clock.h"

#include <QtCore/QHash>

namespace halvoren {

using namespace Qt::StringLiterals;

QList<ShowcaseFormsGroup> groupShowcaseForms(const QList<PublicFormCard>& forms) {
  QList<ShowcaseFormsGroup> groups;
  QHash<QString, qsizetype> indexOfKey;
  QList<PublicFormCard> general;
  for (const PublicFormCard& form : forms) {
    if (!form.eventBrief) {
      general.append(form);
      continue;
    }
    const QString key = showcaseFormsGroupKey(*form.eventBrief);
    auto it = indexOfKey.constFind(key);
    if (it == indexOfKey.cend()) {
      // The first event seen for a key names the group; later copies only add their form.
      indexOfKey.insert(key, groups.size());
      groups.append(ShowcaseFormsGroup{form.eventBrief, {form}});
    } else {
      groups[*it].forms.append(form);
    }
  }
  if (!general.isEmpty()) groups.append(ShowcaseFormsGroup{std::nullopt, general});
  return groups;
}

QString showcaseFormsGroupKey(const PublicFormEventBriefView& event) {
  const QString poster = event.posterSlug.value_or(QString()).trimmed();
  if (!poster.isEmpty()) return u"event:"_s + poster;
  return u"title:"_s + event.title.trimmed();
}

QString showcaseFormsBlockKey(const ShowcaseFormsGroup& group) {
  return group.event ? showcaseFormsGroupKey(*group.event) : u"general"_s;
}

std::optional<QString> showcaseFormsDateLine(const PublicFormEventBriefView& event, const QLocale& locale) {
  if (!event.startsAt) return std::nullopt;
  const QDate start = wallClockIn(*event.startsAt, event.timezone).date();
  const QDate end = wallClockIn(event.endsAt.value_or(*event.startsAt), event.timezone).date();
  const QString dayMonth = u"d MMMM"_s;
  if (end <= start) return locale.toString(start, dayMonth);
  if (start.year() == end.year() && start.month() == end.month()) {
    return locale.toString(start, u"d"_s) + u"–"_s + locale.toString(end, dayMonth);
  }
  return locale.toString(start, dayMonth) + u" – "_s + locale.toString(end, dayMonth);
}

}  // namespace halvoren
