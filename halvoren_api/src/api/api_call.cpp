#include "halvoren_api/src/api/api_call.h"

#include "foundation/async/worker_pool.h"
#include "foundation/http/http_exception.h"
#include "halvoren_api/src/deserialize/deserialize.h"

namespace halvoren::api {
namespace {

using foundation::HttpErrorKind;
using foundation::HttpException;

StringMap<QString> apiKeyScheme() {
  return {{QStringLiteral("type"), QStringLiteral("apiKey")},
          {QStringLiteral("name"), QStringLiteral("ApiKeyAuth")},
          {QStringLiteral("keyName"), QStringLiteral("X-Api-Key")},
          {QStringLiteral("where"), QStringLiteral("header")}};
}

StringMap<QString> bearerScheme() {
  return {{QStringLiteral("type"), QStringLiteral("http")},
          {QStringLiteral("scheme"), QStringLiteral("bearer")},
          {QStringLiteral("name"), QStringLiteral("BearerAuth")}};
}

std::shared_ptr<foundation::RequestOptions> compose(const foundation::HttpClient& client,
                                                    const ApiCall::Request& request) {
  auto options = client.compose(request.method, request.path);
  options->route = request.route;
  options->queryParameters = request.query;
  for (const auto& entry : request.headers.entries())
    for (const QString& value : entry.values) options->headers.add(entry.name, value);
  options->extra.set(QStringLiteral("secure"), ApiCall::securityList(request.security));
  // A successful reply comes as its text, which the models are read from directly (deserializeText).
  if (options->responseType == foundation::ResponseType::json)
    options->responseType = foundation::ResponseType::jsonText;
  return options;
}

// The reply's body as the envelope's class; any failure becomes the client's unknown-kind error that still
// carries the response.
std::any readEnvelope(foundation::HttpResponse& response, const char* replyClass) {
  if (response.data.isNull()) return {};
  const QString name = QString::fromLatin1(replyClass);
  try {
    if (const QByteArray* text = response.data.jsonText()) return deserializeText(*text, name);
    const foundation::Json* body = response.data.json();
    if (!body) throw DeserializeTypeError(QStringLiteral("The reply of %1 is not JSON.").arg(name));
    return deserialize(*body, name);
  } catch (const std::exception& e) {
    const std::exception_ptr failure = std::current_exception();
    const QString message = QString::fromUtf8(e.what());
    // The error carries the body parsed, as any other request's does; the text was checked when it arrived.
    if (const QByteArray* text = response.data.jsonText())
      response.data = foundation::ResponseData(foundation::parseJson(*text));
    throw HttpException(HttpErrorKind::unknown, response.requestOptions, response, failure, message);
  }
}

}  // namespace

ApiCall::SecurityList ApiCall::securityList(Security security) {
  switch (security) {
    case Security::none:
      return {};
    case Security::apiKeyAndBearer:
      return {apiKeyScheme(), bearerScheme()};
    case Security::bearer:
      return {bearerScheme()};
  }
  return {};
}

QString ApiCall::queryInstant(const foundation::DateTime& value) {
  QString text = value.toIso8601String();
  // The year may carry a sign and more than four digits, so the separator is found rather than counted.
  const qsizetype separator = text.indexOf(u'T');
  if (separator >= 0) text[separator] = u' ';
  return text;
}

QCoro::Task<ApiCall::RawReply> ApiCall::exchange(std::shared_ptr<foundation::HttpClient> client,
                                                 Request request) {
  auto options = compose(*client, request);
  if (request.body) {
    std::exception_ptr failure;
    try {
      options->body = foundation::RequestBody::fromJson(request.body());
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure)
      throw HttpException(HttpErrorKind::unknown, options, std::nullopt, failure,
                          foundation::describeException(failure));
    if (request.jsonContentType) options->setContentType(QStringLiteral("application/json"));
  }
  foundation::HttpResponse response = co_await client->fetch(options);
  const std::shared_ptr<foundation::WorkerPool> workers =
      response.requestOptions ? response.requestOptions->replyWorkers : nullptr;
  if (!workers || response.bodyBytes <= response.requestOptions->offThreadReplyBytes) {
    std::any envelope = readEnvelope(response, request.replyClass);
    co_return RawReply{std::move(response), std::move(envelope)};
  }
  // A large reply is read on a worker. The response goes there and back by pointer: its body is never
  // copied, and nothing on this thread touches it in the meantime. The body is freed there too once the
  // models hold its content (a parsed tree of a few megabytes takes tens of milliseconds to tear down).
  auto held = std::make_shared<foundation::HttpResponse>(std::move(response));
  std::function<std::any()> read = [held, replyClass = request.replyClass] {
    std::any envelope = readEnvelope(*held, replyClass);
    held->data = foundation::ResponseData();
    return envelope;
  };
  std::any envelope = co_await workers->run<std::any>(std::move(read));
  co_return RawReply{std::move(*held), std::move(envelope)};
}

}  // namespace halvoren::api
