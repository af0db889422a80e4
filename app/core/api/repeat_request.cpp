#include "app/core/api/repeat_request.h"

namespace halvoren {

std::shared_ptr<foundation::RequestOptions> repeatedRequestOptions(const foundation::HttpClient& client,
                                                                   const foundation::RequestOptions& failed,
                                                                   const QString& marker) {
  auto options = client.compose(failed.method, failed.path);
  options->body = failed.body;
  options->queryParameters = failed.queryParameters;
  options->cancelToken = failed.cancelToken;
  options->headers = failed.headers;
  options->setContentType(failed.contentType());
  options->responseType = failed.responseType;
  options->extra = failed.extra;
  options->extra.set(marker, true);
  return options;
}

QCoro::Task<foundation::HttpResponse> repeatRequest(std::shared_ptr<foundation::HttpClient> client,
                                                    std::shared_ptr<foundation::RequestOptions> failed,
                                                    QString marker) {
  auto options = repeatedRequestOptions(*client, *failed, marker);
  co_return co_await client->fetch(options);
}

}  // namespace halvoren
