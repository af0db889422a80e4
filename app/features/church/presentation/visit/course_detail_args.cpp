#include "app/features/church/presentation/visit/course_detail_args.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <any>
#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

void openGuestCourse(foundation::ProviderContainer& container, const QString& slug,
                     const GuestCourse& course) {
  auto args = std::make_shared<const CourseDetailArgs>(CourseDetailArgs{slug, course});
  foundation::spawn(
      container.read(appRouterProvider)->push(AppRoutes::courseDetailPath(slug), std::any(args)),
      u"[Courses]"_s);
}

}  // namespace halvoren
