#include "tests/support/backend/user_block_routes.h"

#include "foundation/async/clock.h"

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

// Pages are as long as the caller asks, up to the largest page the server hands out.
constexpr qint64 kDefaultBlocksPageSize = 20;
constexpr qint64 kMaxBlocksPageSize = 100;

}  // namespace

std::optional<BackendReply> UserBlockRoutes::route(const BackendCall& call) {
  if (call.match("GET", "users/me/blocks")) return list(call);
  if (auto a = call.match("POST", "users/#/block")) {
    const qint64 target = a->id(0);
    if (!state_.userById(target)) return state_.fail(404, u"USER.NOT_FOUND"_s, u"User not found"_s);
    if (target == call.userId()) return state_.fail(400, u"REQUEST.INVALID"_s, u"Cannot block oneself"_s);
    QList<Block>& mine = blocks_[call.userId()];
    const bool already =
        std::any_of(mine.begin(), mine.end(), [target](const Block& b) { return b.userId == target; });
    if (!already) mine.append(Block{target, state_.clock.now()});
    return state_.ok(nullptr);
  }
  if (auto a = call.match("DELETE", "users/#/block")) {
    const qint64 target = a->id(0);
    blocks_[call.userId()].removeIf([target](const Block& b) { return b.userId == target; });
    return state_.ok(nullptr);
  }
  return std::nullopt;
}

BackendReply UserBlockRoutes::list(const BackendCall& call) {
  bool isNumber = false;
  const qint64 page = call.query(u"page"_s).value_or(QString()).toLongLong(&isNumber);
  if (!isNumber || page < 0) return state_.fail(400, u"REQUEST.INVALID"_s, u"page is required"_s);
  qint64 size = kDefaultBlocksPageSize;
  if (const std::optional<QString> asked = call.query(u"size"_s)) {
    size = asked->toLongLong(&isNumber);
    if (!isNumber || size < 1) return state_.fail(400, u"REQUEST.INVALID"_s, u"size must be positive"_s);
    size = std::min(size, kMaxBlocksPageSize);
  }
  const QList<Block>& mine = blocks_.value(call.userId());
  Json items = Json::array();
  for (qint64 i = page * size; i < qint64(mine.size()) && i < (page + 1) * size; ++i) {
    const Block& b = mine[mine.size() - 1 - i];
    Json item{{"userId", b.userId}, {"blockedAt", wireTime(b.at)}};
    if (const BackendUser* user = state_.userById(b.userId)) {
      item["username"] = user->username.toStdString();
      item["firstName"] = user->firstName.toStdString();
      item["lastName"] = user->lastName.toStdString();
    }
    items.push_back(item);
  }
  return state_.numberedPage(items, page, size, mine.size());
}

}  // namespace halvoren::testing
