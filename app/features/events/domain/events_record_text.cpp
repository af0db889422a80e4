#include "app/features/events/domain/events_record_text.h"

namespace halvoren {

QString eventsInstantText(const foundation::DateTime& value) {
  QString text = value.toIso8601String();
  const qsizetype t = text.indexOf(u'T');
  if (t >= 0) text[t] = u' ';
  return text;
}

QString eventsInstantText(const std::optional<foundation::DateTime>& value) {
  return value ? eventsInstantText(*value) : QStringLiteral("null");
}

}  // namespace halvoren
