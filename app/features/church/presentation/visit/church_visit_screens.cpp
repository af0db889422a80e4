#include "app/features/church/presentation/visit/church_visit_screens.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/route_table/route_arguments.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/church/presentation/visit/course_detail_screen.h"
#include "app/features/church/presentation/visit/visit_church_screen.h"

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

void registerChurchVisitScreens(AppScreenRegistry& registry) {
  registry.addExtraType<CourseDetailArgs>(QString::fromLatin1(RouteExtraTypes::kCourseDetailArgs));
  registry.add(u"/c/:slug/visit"_s, [](foundation::ProviderContainer& c, const foundation::RouteState& s) {
    return new VisitChurchScreen(c, RouteArguments::slug(s));
  });
  registry.add(u"/c/:slug/course"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 const auto* args = std::any_cast<std::shared_ptr<const CourseDetailArgs>>(&s.extra);
                 if (!args || !*args) return nullptr;
                 return new CourseDetailScreen(c, **args);
               });
}

}  // namespace halvoren
