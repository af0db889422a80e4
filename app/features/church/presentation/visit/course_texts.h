// The lines of a guest course as the course card and the course page word them, from the course alone.
//
//   const ChurchVisitStrings s = ChurchVisitStrings::of(this);
//   for (const QString& chip : courseChipTexts(s, course)) addChip(chip);   // "5 meetings", "Online", "Free"
//   for (const CourseFact& fact : courseHowItGoesFacts(s, course)) addRow(fact.label, fact.value);
//
// The card shows the price note exactly as stored (a note of blanks makes a chip of blanks); the page trims
// it and leaves a blank one out. Pure; any thread that holds the catalogue.
#pragma once

#include "app/features/church/domain/church_showcase.h"

#include "app/l10n/church_visit_strings.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

// "OFFLINE", "ONLINE" and "HYBRID" (exactly, after trimming) in the interface language; any other format its
// trimmed text; none when absent or blank.
std::optional<QString> courseFormatLabel(const ChurchVisitStrings& s, const std::optional<QString>& format);

// "5 meetings" / "5 встреч" for a count above 0; none otherwise.
std::optional<QString> courseMeetingsText(const ChurchVisitStrings& s, std::optional<qint64> meetingsCount);

// The card's chips in order: meetings, format, then "Free" or the price note as stored (when not empty).
QStringList courseChipTexts(const ChurchVisitStrings& s, const GuestCourse& course);

// "Start — <trimmed start note>", or empty when the note is absent or blank.
QString courseStartLine(const ChurchVisitStrings& s, const GuestCourse& course);

// The page's about text, trimmed: the description when there is one (even a blank one), else the short
// description; none when that is absent or blank.
std::optional<QString> courseAboutText(const GuestCourse& course);

enum class CourseFactKind { format, meetings, schedule, start, price };

struct CourseFact {
  CourseFactKind kind = CourseFactKind::format;
  QString label;
  QString value;
  bool operator==(const CourseFact&) const = default;
};

// The rows of the page's "How it works" card in order (format, meetings, schedule, start, price), each only
// when it has a value; empty when none applies, and then the card and its caption are left out.
QList<CourseFact> courseHowItGoesFacts(const ChurchVisitStrings& s, const GuestCourse& course);

}  // namespace halvoren
