// repeatRequest: sends a failed request again on a client as a request of its own, marked so that the
// interceptor that repeats it does not repeat it a second time.
//
//   auto reply = co_await repeatRequest(client, error.requestOptions(), u"_authRetried"_s);
//
// The copy keeps method, path, body, query, cancel token, headers, content type and reply type, and the
// extra values with `marker` set to true; time-outs and progress callbacks are the client's defaults. It
// passes the whole interceptor chain again. UI thread only.
#pragma once

#include "foundation/http/http_client.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren {

std::shared_ptr<foundation::RequestOptions> repeatedRequestOptions(const foundation::HttpClient& client,
                                                                   const foundation::RequestOptions& failed,
                                                                   const QString& marker);

QCoro::Task<foundation::HttpResponse> repeatRequest(std::shared_ptr<foundation::HttpClient> client,
                                                    std::shared_ptr<foundation::RequestOptions> failed,
                                                    QString marker);

}  // namespace halvoren
