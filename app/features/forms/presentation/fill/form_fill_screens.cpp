#include "app/features/forms/presentation/fill/form_fill_screens.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/forms/presentation/fill/form_fill_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kFormFillPattern = u"/forms/fill/:formId"_s;

}  // namespace

std::optional<qint64> formIdSegment(const QString& segment) {
  if (segment.isEmpty()) return std::nullopt;
  for (const QChar c : segment)
    if (c < u'0' || c > u'9') return std::nullopt;
  bool ok = false;
  const qint64 id = segment.toLongLong(&ok, 10);
  if (!ok || id <= 0) return std::nullopt;
  return id;
}

void registerFormFillScreens(AppScreenRegistry& registry) {
  registry.add(
      kFormFillPattern, [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
        const std::optional<qint64> formId = formIdSegment(s.pathParameter(u"formId"_s).value_or(QString()));
        if (!formId) return nullptr;
        auto* screen = new FormFillScreen(c, {.formId = *formId});
        if (!s.pageKey.isEmpty()) c.read(appRouterProvider)->setPopVeto(s.pageKey, screen->popVeto());
        return screen;
      });
}

void appendFormFillPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{kFormFillPattern, [container](const PaneRouteMatch& m) -> QWidget* {
                               const std::optional<qint64> formId =
                                   formIdSegment(m.params.value(u"formId"_s));
                               if (!formId) return nullptr;
                               return new FormFillScreen(*container, {.formId = *formId});
                             }});
}

}  // namespace halvoren
