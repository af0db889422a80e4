// HttpClient: the client through which every REST call and file fetch goes: base options, interceptors and a
// transport.
//
// compose() builds a request from the base options; fetch() runs it through the interceptors (in
// installation order, see Interceptor) and the transport, and completes with an HttpResponse or fails with
// an HttpException: a status outside 200–299 is badResponse carrying the response. Interceptors send a
// request again by calling fetch() with its options; the new run passes every interceptor again.
// download() streams a successful body to a file or device instead of memory.
//
//   HttpClient api(base, std::make_shared<QtHttpTransport>(clock));
//   api.interceptors().append(authInterceptor);
//   auto options = api.compose(u"POST"_s, u"/api/v1/auth/otp/send"_s);
//   options->body = RequestBody::fromText(QString::fromUtf8(dumpJson(request.toJson())));
//   HttpResponse r = co_await api.fetch(options);
//
// UI thread only. A running request keeps what it needs (interceptors as installed when it started, the
// transport) alive by itself; the client may be destroyed while requests run. The client never logs, and
// nothing it prints or puts in an error message holds a header value or a query string.
#pragma once

#include "foundation/http/base_options.h"
#include "foundation/http/http_response.h"
#include "foundation/http/http_transport.h"
#include "foundation/http/interceptor.h"
#include "foundation/http/request_options.h"

#include "foundation/async/task.h"

#include <QtCore/QIODevice>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace halvoren::foundation {

class DownloadSink;
class InterceptorChain;

class HttpClient {
 public:
  HttpClient(BaseOptions options, std::shared_ptr<HttpTransport> transport);
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  BaseOptions& options() { return options_; }
  const BaseOptions& options() const { return options_; }
  // Installed interceptors, in order. Changes apply to requests started afterwards.
  QList<std::shared_ptr<Interceptor>>& interceptors() { return interceptors_; }

  // A new request on the base URL with the base headers, time-outs and response type copied in.
  std::shared_ptr<RequestOptions> compose(const QString& method, const QString& path) const;

  QCoro::Task<HttpResponse> fetch(std::shared_ptr<RequestOptions> options);

  // Runs the request like fetch(), with the body of a 2xx reply written to `savePath` as it arrives
  // (progress through options->onReceiveProgress; cancellation through options->cancelToken). The file is
  // opened only once a 2xx body begins. On failure or cancellation the partial file is removed when
  // `deleteOnError`, else kept. The response's data is null when the body went to the file.
  QCoro::Task<HttpResponse> download(std::shared_ptr<RequestOptions> options, QString savePath,
                                     bool deleteOnError = true);
  // The same into a device the caller owns and keeps open until the task ends; nothing is removed on failure.
  QCoro::Task<HttpResponse> download(std::shared_ptr<RequestOptions> options, QIODevice* device);

 private:
  InterceptorChain chain() const;
  static QCoro::Task<HttpResponse> runDownload(InterceptorChain chain,
                                               std::shared_ptr<RequestOptions> options,
                                               std::shared_ptr<DownloadSink> sink, bool deleteOnError);

  BaseOptions options_;
  std::shared_ptr<HttpTransport> transport_;
  QList<std::shared_ptr<Interceptor>> interceptors_;
};

}  // namespace halvoren::foundation
