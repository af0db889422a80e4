#include "tests/support/backend/church_showcase_routes.h"

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

void ChurchShowcaseRoutes::load(const Json& seed) {
  for (const Json& page : seed.value("churchShowcases", Json::array())) {
    if (!page.is_object()) continue;
    Json fields = page;
    fields.erase("workspaceId");
    pages_.insert(jsonInt(page, "workspaceId").value_or(0), fields);
  }
}

std::optional<BackendReply> ChurchShowcaseRoutes::publicRoute(const BackendRequest& request) {
  static const QString prefix = u"/api/v1/public/workspaces/"_s;
  if (request.method != u"GET" || !request.path.startsWith(prefix)) return std::nullopt;
  const QString slug = request.path.mid(prefix.size());
  if (slug.isEmpty() || slug.contains(u'/')) return std::nullopt;
  for (const BackendWorkspace& w : state_.workspaces) {
    if (w.slug != slug) continue;
    Json page{{"id", w.id}, {"name", wireText(w.name)}, {"slug", wireText(w.slug)}, {"type", "CHURCH"}};
    if (const auto it = pages_.constFind(w.id); it != pages_.constEnd()) {
      for (auto field = it->begin(); field != it->end(); ++field) page[field.key()] = field.value();
    }
    return state_.ok(page);
  }
  return state_.fail(404, u"WORKSPACE.NOT_FOUND"_s, u"Workspace not found"_s);
}

}  // namespace halvoren::testing
