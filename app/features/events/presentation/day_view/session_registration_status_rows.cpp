#include "app/features/events/presentation/day_view/session_registration_status_rows.h"

#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/events/presentation/day_view/schedule_glyphs.h"
#include "app/features/events/presentation/day_view/schedule_marks.h"
#include "app/features/events/presentation/day_view/schedule_pills.h"
#include "app/l10n/events_schedule_strings.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr int kStatusIcon = 20;

QWidget* statusLine(char32_t glyph, ScheduleGlyphView::ColorOf color, const QString& text, QWidget* parent) {
  auto* line = new QWidget(parent);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addStretch(1);
  row->addWidget(new ScheduleGlyphView(glyph, kStatusIcon, color, IconStyle::fill, line));
  row->addWidget(new KitLabel(text, TextStyles::headline, color, line));
  row->addStretch(1);
  return line;
}

}  // namespace

QString toString(SessionTerminalStatus status) {
  return status == SessionTerminalStatus::attended ? QStringLiteral("_TerminalStatus.attended")
                                                   : QStringLiteral("_TerminalStatus.missed");
}

SessionRegisteredStatusRow::SessionRegisteredStatusRow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("session-registered-status"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 8);
  column->addWidget(statusLine(ScheduleGlyphs::registered, &ScheduleColors::confirmationText,
                               EventsScheduleStrings::of(parent).eventSessionRegisteredStatus(), this));
}

SessionTerminalStatusRow::SessionTerminalStatusRow(SessionTerminalStatus status, QWidget* parent)
    : QWidget(parent) {
  const EventsScheduleStrings texts = EventsScheduleStrings::of(parent);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(6);
  if (status == SessionTerminalStatus::attended) {
    setObjectName(QStringLiteral("session-attended-status"));
    column->addWidget(statusLine(ScheduleGlyphs::registered, &ScheduleColors::confirmationText,
                                 texts.eventSessionAttendedStatus(), this));
    return;
  }
  setObjectName(QStringLiteral("session-missed-status"));
  column->addWidget(statusLine(ScheduleGlyphs::missed, &ScheduleColors::secondaryText,
                               texts.eventSessionMissedStatus(), this));
  auto* explanation = new KitLabel(texts.eventSessionMissedExplanation(), TextStyles::footnote,
                                   &ScheduleColors::secondaryText, this);
  explanation->setMaxLines(2);
  explanation->setAlignment(Qt::AlignCenter);
  column->addWidget(explanation);
}

}  // namespace halvoren
