#include "app/features/groups/presentation/join/groups_join_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/groups/presentation/join/group_join_request_screen.h"

#include "halvoren_api/model/groups_models.h"

#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kJoinPattern = u"/c/:slug/groups/:groupId/join"_s;

std::optional<qint64> groupIdOf(const QString& segment) {
  bool ok = false;
  const qint64 id = segment.toLongLong(&ok, 10);
  if (!ok || segment.isEmpty() || !segment.at(0).isDigit()) return std::nullopt;
  return id;
}

std::optional<api::GroupPublicCard> cardOf(const std::any& extra) {
  if (const auto* card = std::any_cast<std::shared_ptr<const api::GroupPublicCard>>(&extra); card && *card)
    return **card;
  return std::nullopt;
}

}  // namespace

void registerGroupsJoinScreens(AppScreenRegistry& registry) {
  registry.add(
      kJoinPattern, [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
        const std::optional<qint64> id = groupIdOf(s.pathParameter(u"groupId"_s).value_or(QString()));
        const QString slug = s.pathParameter(u"slug"_s).value_or(QString());
        if (!id || slug.isEmpty()) return nullptr;
        return new GroupJoinRequestScreen(c, slug, *id, cardOf(s.extra));
      });
}

}  // namespace halvoren
