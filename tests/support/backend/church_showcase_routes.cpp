#include "tests/support/backend/church_showcase_routes.h"

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

void ChurchShowcaseRoutes::load(const Json& seed) {
  for (const Json& page : seed.value("churchShowcases", Json::array())) {
    if (!page.is_object()) continue;
    const qint64 id = jsonInt(page, "workspaceId").value_or(0);
    Json fields = page;
    fields.erase("workspaceId");
    fields.erase("courses");
    fields.erase("forms");
    pages_.insert(id, fields);
    courses_.insert(id, page.value("courses", Json::array()));
    forms_.insert(id, page.value("forms", Json::array()));
  }
}

std::optional<BackendReply> ChurchShowcaseRoutes::publicRoute(const BackendRequest& request) {
  static const QString prefix = u"/api/v1/public/workspaces/"_s;
  if (request.method != u"GET" || !request.path.startsWith(prefix)) return std::nullopt;
  const QStringList parts = request.path.mid(prefix.size()).split(u'/');
  const QString slug = parts.value(0);
  if (slug.isEmpty() || parts.size() > 2) return std::nullopt;
  const QString section = parts.value(1);
  if (parts.size() == 2 && section != u"courses"_s && section != u"forms"_s) return std::nullopt;
  for (const BackendWorkspace& w : state_.workspaces) {
    if (w.slug != slug) continue;
    if (section == u"courses"_s) return state_.ok(courses_.value(w.id, Json::array()));
    if (section == u"forms"_s) return state_.ok(forms_.value(w.id, Json::array()));
    Json page{{"id", w.id}, {"name", wireText(w.name)}, {"slug", wireText(w.slug)}, {"type", "CHURCH"}};
    if (const auto it = pages_.constFind(w.id); it != pages_.constEnd()) {
      for (auto field = it->begin(); field != it->end(); ++field) page[field.key()] = field.value();
    }
    return state_.ok(page);
  }
  return state_.fail(404, u"WORKSPACE.NOT_FOUND"_s, u"Workspace not found"_s);
}

}  // namespace halvoren::testing
