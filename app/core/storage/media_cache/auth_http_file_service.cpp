#include "app/core/storage/media_cache/auth_http_file_service.h"

#include "foundation/async/microtask.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QUrl>

namespace halvoren {

// Waits for one of the fetch slots; resumes on a later turn when it had to wait.
class AuthHttpFileService::SlotAwaiter {
 public:
  explicit SlotAwaiter(AuthHttpFileService& service) : service_(service) {}
  bool await_ready() {
    if (service_.running_ < maxConcurrentFetches) {
      ++service_.running_;
      return true;
    }
    return false;
  }
  void await_suspend(std::coroutine_handle<> h) { service_.waiting_.push_back(h); }
  void await_resume() noexcept {}

 private:
  AuthHttpFileService& service_;
};

AuthHttpFileService::AuthHttpFileService(std::shared_ptr<foundation::HttpClient> client,
                                         std::shared_ptr<MediaTokenProvider> tokens, MediaAuthHosts hosts)
    : client_(std::move(client)), tokens_(std::move(tokens)), hosts_(std::move(hosts)) {}

void AuthHttpFileService::releaseSlot() {
  if (waiting_.empty()) {
    --running_;
    return;
  }
  // The slot passes straight to the next waiter; it resumes on a later turn, outside this call.
  auto next = waiting_.front();
  waiting_.pop_front();
  foundation::postMicrotask([next] { next.resume(); });
}

QCoro::Task<FileServiceResponse> AuthHttpFileService::get(QString url, QMap<QString, QString> headers,
                                                          QString savePath) {
  auto self = shared_from_this();
  co_await SlotAwaiter(*this);
  std::exception_ptr failure;
  FileServiceResponse response;
  try {
    const bool mayCarryToken = hosts_.allows(QUrl(url));
    std::optional<QString> token;
    if (mayCarryToken) token = co_await tokens_->currentAccessToken();
    response = co_await fetchOnce(url, headers, token, savePath);
    if (response.statusCode == 401 && mayCarryToken) {
      std::optional<QString> fresh = co_await tokens_->refreshAccessToken(token);
      if (fresh) response = co_await fetchOnce(url, headers, fresh, savePath);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  releaseSlot();
  if (failure) std::rethrow_exception(failure);
  co_return response;
}

QCoro::Task<FileServiceResponse> AuthHttpFileService::fetchOnce(QString url, QMap<QString, QString> headers,
                                                                std::optional<QString> token,
                                                                QString savePath) {
  auto options = client_->compose(QStringLiteral("GET"), url);
  options->responseType = foundation::ResponseType::bytes;
  for (auto it = headers.cbegin(); it != headers.cend(); ++it) options->headers.set(it.key(), it.value());
  // A caller's own Authorization never goes out: only the host check above decides about the token.
  options->headers.remove(QStringLiteral("Authorization"));
  if (token) options->headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token);

  std::optional<foundation::HttpException> rejected;
  FileServiceResponse result;
  try {
    foundation::HttpResponse response = co_await client_->download(options, savePath);
    result.statusCode = response.statusCode.value_or(200);
    result.headers = response.headers;
  } catch (const foundation::HttpException& e) {
    rejected = e;
  }
  if (rejected) {
    // Any status is an answer the caller decides about; the error body was read whole by the client and is
    // dropped here. Only a failed exchange (no response) is an error.
    if (rejected->kind() != foundation::HttpErrorKind::badResponse || !rejected->response() ||
        !rejected->response()->statusCode) {
      throw *rejected;
    }
    result.statusCode = *rejected->response()->statusCode;
    result.headers = rejected->response()->headers;
  }
  co_return result;
}

}  // namespace halvoren
