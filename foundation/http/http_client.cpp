#include "foundation/http/http_client.h"

#include "foundation/http/download_sink.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/interceptor_chain.h"
#include "foundation/http/request_dispatcher.h"

namespace halvoren::foundation {

namespace {

QByteArray bodyBytes(const ResponseData& data) {
  if (const auto* bytes = data.bytes()) return *bytes;
  if (const auto* text = data.text()) return text->toUtf8();
  if (const auto* json = data.json()) return dumpJson(*json);
  if (const auto* text = data.jsonText()) return *text;
  return {};
}

// Streamed bodies are already in the sink. A response that did not stream there (an interceptor resolved
// with a fetched retry whose options carry no sink, or with its own response) is written now.
bool completeSink(DownloadSink& sink, const HttpResponse& response, const RequestOptions& options) {
  if (!(response.data.isNull() && sink.hasStarted())) {
    const QByteArray bytes = bodyBytes(response.data);
    if (!sink.start() || !sink.write(bytes)) return false;
    if (options.onReceiveProgress) options.onReceiveProgress(bytes.size(), bytes.size());
  }
  return sink.finish();
}

}  // namespace

HttpClient::HttpClient(BaseOptions options, std::shared_ptr<HttpTransport> transport)
    : options_(std::move(options)), transport_(std::move(transport)) {}

std::shared_ptr<RequestOptions> HttpClient::compose(const QString& method, const QString& path) const {
  auto request = std::make_shared<RequestOptions>();
  request->method = method;
  request->baseUrl = options_.baseUrl;
  request->path = path;
  request->headers = options_.headers;
  request->connectTimeout = options_.connectTimeout;
  request->sendTimeout = options_.sendTimeout;
  request->receiveTimeout = options_.receiveTimeout;
  request->responseType = options_.responseType;
  request->maxResponseBytes = options_.maxResponseBytes;
  request->originBoundHeaders = options_.originBoundHeaders;
  request->trustedOrigins = options_.trustedOrigins;
  request->replyWorkers = options_.replyWorkers;
  request->offThreadReplyBytes = options_.offThreadReplyBytes;
  return request;
}

InterceptorChain HttpClient::chain() const {
  return InterceptorChain(interceptors_, transport_, options_.implyContentType);
}

QCoro::Task<HttpResponse> HttpClient::fetch(std::shared_ptr<RequestOptions> options) {
  return InterceptorChain::run(chain(), std::move(options));
}

QCoro::Task<HttpResponse> HttpClient::runDownload(InterceptorChain chain,
                                                  std::shared_ptr<RequestOptions> options,
                                                  std::shared_ptr<DownloadSink> sink, bool deleteOnError) {
  std::optional<HttpResponse> response;
  std::exception_ptr failure;
  try {
    response = co_await InterceptorChain::run(std::move(chain), options);
  } catch (...) {
    failure = std::current_exception();
  }
  options->downloadSink_.reset();  // the options live on in the response; later fetches must not stream here
  if (!failure && !completeSink(*sink, *response, *options)) {
    failure = std::make_exception_ptr(
        HttpException(HttpErrorKind::unknown, options, response, nullptr, sink->errorString()));
  }
  if (failure) {
    sink->discard(deleteOnError);
    std::rethrow_exception(failure);
  }
  co_return std::move(*response);
}

QCoro::Task<HttpResponse> HttpClient::download(std::shared_ptr<RequestOptions> options, QString savePath,
                                               bool deleteOnError) {
  auto sink = DownloadSink::toFile(savePath);
  options->responseType = ResponseType::bytes;
  options->downloadSink_ = sink;
  return runDownload(chain(), std::move(options), std::move(sink), deleteOnError);
}

QCoro::Task<HttpResponse> HttpClient::download(std::shared_ptr<RequestOptions> options, QIODevice* device) {
  auto sink = DownloadSink::toDevice(device);
  options->responseType = ResponseType::bytes;
  options->downloadSink_ = sink;
  return runDownload(chain(), std::move(options), std::move(sink), false);
}

}  // namespace halvoren::foundation
