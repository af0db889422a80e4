// PublicFormView: what the public fill flow knows of a workspace's public form before the visitor signs in
// (title, kind, description, registration state, the event it belongs to, the banner); the fields come
// later from the member fill view. PublicFormException is the failure of reading it.
//
//   PublicFormView view = PublicFormView::fromResponse(reply.data);
//   catch (const PublicFormException& e) { if (e.reason() == PublicFormErrorReason::rateLimited) … }
//
// Values; any thread.
#pragma once

#include "app/features/church/domain/church_showcase.h"

#include "foundation/async/duration.h"
#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct PublicFormResponse;
}  // namespace api

struct PublicFormView {
  QString title;
  std::optional<QString> kind;
  std::optional<QString> description;
  std::optional<PublicFormRegistration> registration;
  std::optional<PublicFormEventBriefView> eventBrief;
  // As sent: resolve with formBannerUrl before loading.
  std::optional<QString> bannerUrl;

  static PublicFormView fromResponse(const api::PublicFormResponse& response);
  bool operator==(const PublicFormView&) const = default;
};

enum class PublicFormErrorReason {
  formNotFound,
  rateLimited,
  showcaseGone,
  unknown,
};

// "PublicFormErrorReason.formNotFound", …
QString toString(PublicFormErrorReason reason);

class PublicFormException : public Error {
 public:
  PublicFormException(PublicFormErrorReason reason, std::optional<QString> message,
                      std::optional<foundation::Duration> retryAfter = std::nullopt,
                      std::optional<foundation::HttpException> cause = std::nullopt);

  PublicFormErrorReason reason() const { return reason_; }
  // Hides Error::message(), which holds the text form.
  const std::optional<QString>& message() const { return message_; }
  // For rateLimited: how long the server asked to wait.
  const std::optional<foundation::Duration>& retryAfter() const { return retryAfter_; }
  const std::optional<foundation::HttpException>& cause() const { return cause_; }

  // "PublicFormException(PublicFormErrorReason.rateLimited): <message>".
  QString toString() const { return Error::message(); }

 private:
  PublicFormErrorReason reason_;
  std::optional<QString> message_;
  std::optional<foundation::Duration> retryAfter_;
  std::optional<foundation::HttpException> cause_;
};

}  // namespace halvoren
