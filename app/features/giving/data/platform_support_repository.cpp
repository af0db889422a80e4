#include "app/features/giving/data/platform_support_repository.h"

#include "foundation/http/http_exception.h"

namespace halvoren {

QCoro::Task<bool> PlatformSupportRepository::fetchPlatformContributionEnabled() const {
  auto client = client_;
  auto options = client->compose(QStringLiteral("GET"), QStringLiteral("/api/v1/public/support/platform"));
  try {
    const foundation::HttpResponse response = co_await client->fetch(options);
    const foundation::Json* body = response.data.json();
    if (!body || !body->is_object()) co_return false;
    const auto data = body->find("data");
    if (data == body->end() || !data->is_object()) co_return false;
    const auto flag = data->find("platformContributionEnabled");
    co_return flag != data->end() && flag->is_boolean() && flag->get<bool>();
  } catch (const foundation::HttpException&) {
  }
  co_return false;
}

}  // namespace halvoren
