#include "app/features/membership/data/membership_repository.h"

#include "app/core/errors/envelope_readers.h"

#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "foundation/json/json.h"
#include "halvoren_api/api/workspace_member_api.h"
#include "halvoren_api/api/workspace_role_api.h"

namespace halvoren {
namespace {

using foundation::Json;

// The page's place in the list, when the reply has a readable pagination object.
std::optional<bool> hasMoreOf(const Json& body) {
  const auto it = body.find("pagination");
  if (it == body.end() || !it->is_object()) return std::nullopt;
  const auto page = it->find("page");
  const auto total = it->find("totalPages");
  if (page == it->end() || total == it->end() || !page->is_number_integer() || !total->is_number_integer())
    return std::nullopt;
  return page->get<qint64>() + 1 < total->get<qint64>();
}

}  // namespace

void throwMembershipFailure(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const foundation::HttpException& e) {
    if (!e.response()) throw MembershipException(MembershipErrorReason::unknown, e.message(), true);
    throw MembershipException(membershipReasonFor(extractErrorCode(e.response()), e.response()->statusCode),
                              extractErrorMessage(e.response()));
  }
}

MembershipRepository::MembershipRepository(std::shared_ptr<foundation::HttpClient> client)
    : client_(std::move(client)) {}

QCoro::Task<MembersPage> MembershipRepository::listMembers(qint64 page, std::optional<QString> search) const {
  auto client = client_;
  auto options = client->compose(QStringLiteral("GET"), QStringLiteral("/api/v1/workspace/members"));
  options->queryParameters.insert(QStringLiteral("page"), page);
  options->queryParameters.insert(QStringLiteral("size"), kPageSize);
  const QString needle = search.value_or(QString()).trimmed();
  if (!needle.isEmpty()) options->queryParameters.insert(QStringLiteral("search"), needle);
  std::exception_ptr failure;
  foundation::HttpResponse response;
  try {
    response = co_await client->fetch(options);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) throwMembershipFailure(failure);

  MembersPage out;
  const Json* body = response.data.json();
  if (body == nullptr || !body->is_object())
    throw MembershipException(MembershipErrorReason::unknown,
                              QStringLiteral("The member list reply is not a JSON object"));
  if (const auto data = body->find("data"); data != body->end() && data->is_array()) {
    out.items.reserve(static_cast<qsizetype>(data->size()));
    try {
      for (const Json& item : *data) out.items.append(api::WorkspaceMemberResponse::fromJson(item));
    } catch (const std::exception& e) {
      throw MembershipException(MembershipErrorReason::unknown, QString::fromUtf8(e.what()));
    }
  }
  if (const std::optional<bool> more = hasMoreOf(*body)) {
    out.paged = true;
    out.hasMore = *more;
  }
  co_return out;
}

QCoro::Task<QList<api::WorkspaceRoleResponse>> MembershipRepository::listRoles() const {
  const api::WorkspaceRoleApi api(client_);
  std::exception_ptr failure;
  try {
    const auto reply = co_await api.listWorkspaceRoles();
    co_return reply.data ? reply.data->data : QList<api::WorkspaceRoleResponse>();
  } catch (...) {
    failure = std::current_exception();
  }
  throwMembershipFailure(failure);
}

QCoro::Task<> MembershipRepository::changeRole(qint64 userId, std::optional<qint64> roleId,
                                               std::optional<QList<qint64>> additionalRoleIds) const {
  const api::WorkspaceMemberApi api(client_);
  std::exception_ptr failure;
  try {
    // Named, not a temporary of the awaiting expression (GCC 12 destroys those twice).
    api::UpdateWorkspaceMemberRequest request{.roleId = roleId, .additionalRoleIds = additionalRoleIds};
    co_await api.updateWorkspaceMember(userId, std::move(request));
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  throwMembershipFailure(failure);
}

foundation::DateTime MembershipRepository::memberSinceDay(const foundation::DateTime& memberSince) {
  const foundation::DateTime local = memberSince.toLocal();
  return foundation::DateTime::utc(local.year(), local.month(), local.day());
}

QCoro::Task<> MembershipRepository::acceptMembership(qint64 userId, foundation::DateTime memberSince) const {
  const api::WorkspaceMemberApi api(client_);
  std::exception_ptr failure;
  try {
    api::UpdateMembershipStatusRequest request{.status = api::MembershipStatus::MEMBER,
                                               .memberSince = memberSinceDay(memberSince)};
    co_await api.updateWorkspaceMemberStatus(userId, std::move(request));
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  throwMembershipFailure(failure);
}

}  // namespace halvoren
