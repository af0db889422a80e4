// BaseOptions: the settings a client applies to every request it composes.
//
//   BaseOptions base;
//   base.baseUrl = env.restBaseUrl;
//   base.connectTimeout = 15s; base.receiveTimeout = 30s; base.sendTimeout = 30s;
//   base.headers = clientIdentityHeaders(version, deviceId);
//   HttpClient api(base, transport);
//
// A value type. Changing a client's base options affects requests composed afterwards only.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/http/http_headers.h"
#include "foundation/http/request_options.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <optional>

namespace halvoren::foundation {

struct BaseOptions {
  QString baseUrl;
  // None: no limit.
  std::optional<Duration> connectTimeout;
  std::optional<Duration> sendTimeout;
  std::optional<Duration> receiveTimeout;
  // Copied into every composed request.
  HttpHeaders headers;
  ResponseType responseType = ResponseType::json;
  // Give a JSON, text or form body without a content type the content type its kind implies, before the
  // interceptors run. A client that fetches plain files switches it off.
  bool implyContentType = true;
  // Copied into every composed request; see RequestOptions.
  std::optional<qint64> maxResponseBytes;
  QStringList originBoundHeaders;
  QList<QUrl> trustedOrigins;
  // Copied into every composed request; see RequestOptions.
  std::shared_ptr<WorkerPool> replyWorkers;
  qint64 offThreadReplyBytes = kOffThreadReplyBytes;
};

}  // namespace halvoren::foundation
