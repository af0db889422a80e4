#include "tests/support/backend/contacts_detail_routes.h"

#include <QtCore/QUrl>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

std::optional<BackendReply> ContactsDetailRoutes::publicRoute(const BackendRequest& request) {
  static const QString prefix = u"/api/v1/public/users/by-username/"_s;
  if (request.method != u"GET" || !request.path.startsWith(prefix)) return std::nullopt;
  const QString handle = QUrl::fromPercentEncoding(request.path.mid(prefix.size()).toUtf8()).trimmed();
  if (handle.isEmpty() || handle.contains(u'/')) return std::nullopt;
  for (const BackendUser& user : state_.users) {
    if (user.username.isEmpty() || user.username.compare(handle, Qt::CaseInsensitive) != 0) continue;
    const QString last = user.lastName.trimmed();
    return state_.ok(
        Json{{"username", wireText(user.username)},
             {"firstName", wireText(user.firstName)},
             {"lastNameInitial", last.isEmpty() ? Json(nullptr) : wireText(last.left(1))},
             {"avatarUrl", user.avatarUrl.isEmpty() ? Json(nullptr) : wireText(user.avatarUrl)}});
  }
  return state_.fail(404, u"USER.NOT_FOUND"_s, u"User not found"_s);
}

}  // namespace halvoren::testing
