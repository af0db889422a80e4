// CourseDetailArgs: what the course page "/c/<slug>/course" is opened with, as the route's extra: the church's
// slug and the course itself (the page has no way to load a course on its own, so the route's row sends a
// location without it back to the church page).
//
//   openGuestCourse(container, showcase.slug, course);   // pushes the page with the extra
//
// Extras of this type travel as std::shared_ptr<const CourseDetailArgs>. Values; any thread.
#pragma once

#include "app/features/church/domain/church_showcase.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QString>

namespace halvoren {

struct CourseDetailArgs {
  QString slug;
  GuestCourse course;
  bool operator==(const CourseDetailArgs&) const = default;
};

// Pushes the course page of `course` of the church `slug` on the app's router.
void openGuestCourse(foundation::ProviderContainer& container, const QString& slug,
                     const GuestCourse& course);

}  // namespace halvoren
