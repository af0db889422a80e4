#include "app/features/church/presentation/visit/course_texts.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> courseTrimmed(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

}  // namespace

std::optional<QString> courseFormatLabel(const ChurchVisitStrings& s, const std::optional<QString>& format) {
  const std::optional<QString> trimmed = courseTrimmed(format);
  if (!trimmed) return std::nullopt;
  if (*trimmed == u"OFFLINE"_s) return s.churchVisitCourseFormatOffline();
  if (*trimmed == u"ONLINE"_s) return s.churchVisitCourseFormatOnline();
  if (*trimmed == u"HYBRID"_s) return s.churchVisitCourseFormatHybrid();
  return trimmed;
}

std::optional<QString> courseMeetingsText(const ChurchVisitStrings& s, std::optional<qint64> meetingsCount) {
  if (!meetingsCount || *meetingsCount <= 0) return std::nullopt;
  return s.churchVisitCourseMeetings(*meetingsCount);
}

QStringList courseChipTexts(const ChurchVisitStrings& s, const GuestCourse& course) {
  QStringList chips;
  if (auto meetings = courseMeetingsText(s, course.meetingsCount)) chips.append(*meetings);
  if (auto format = courseFormatLabel(s, course.format)) chips.append(*format);
  if (course.isFree) {
    chips.append(s.churchVisitCourseFree());
  } else if (course.priceNote && !course.priceNote->isEmpty()) {
    chips.append(*course.priceNote);
  }
  return chips;
}

QString courseStartLine(const ChurchVisitStrings& s, const GuestCourse& course) {
  const std::optional<QString> start = courseTrimmed(course.startNote);
  return start ? s.churchVisitCourseStart(*start) : QString();
}

std::optional<QString> courseAboutText(const GuestCourse& course) {
  return courseTrimmed(course.description ? course.description : course.shortDescription);
}

QList<CourseFact> courseHowItGoesFacts(const ChurchVisitStrings& s, const GuestCourse& course) {
  QList<CourseFact> facts;
  const auto add = [&facts](CourseFactKind kind, const QString& label, const std::optional<QString>& value) {
    if (value) facts.append({kind, label, *value});
  };
  add(CourseFactKind::format, s.churchVisitCourseFormat(), courseFormatLabel(s, course.format));
  add(CourseFactKind::meetings, s.churchVisitCourseMeetingsRow(),
      courseMeetingsText(s, course.meetingsCount));
  add(CourseFactKind::schedule, s.churchVisitCourseSchedule(), courseTrimmed(course.scheduleNote));
  add(CourseFactKind::start, s.churchVisitCourseStartRow(), courseTrimmed(course.startNote));
  add(CourseFactKind::price, s.churchVisitCoursePrice(),
      course.isFree ? std::optional<QString>(s.churchVisitCourseFree()) : courseTrimmed(course.priceNote));
  return facts;
}

}  // namespace halvoren
