// AuthHttpFileService: the file service of the media and avatar caches. It adds the session's bearer token
// to fetches from the configured REST and content-delivery hosts, answers a 401 with one token refresh and
// one retry, and runs at most 10 fetches at a time (further ones wait their turn, first come first served).
//
//   auto service = std::make_shared<AuthHttpFileService>(makeMediaFileHttpClient(transport), tokens,
//                                                        MediaAuthHosts{restBase, contentBase});
//   FileServiceResponse r = co_await service->get(url, {}, tempPath);
//
// A URL on any other host never gets the token, whatever the caller asks (a server or user may supply any
// absolute URL); its 401 comes back as it is. The client is a plain one of its own (no identity headers,
// no interceptors). UI thread only; keep it in a shared_ptr.
#pragma once

#include "app/core/auth/media_auth_headers.h"
#include "app/core/auth/media_token_provider.h"
#include "app/core/storage/media_cache/file_service.h"

#include "foundation/http/http_client.h"

#include <coroutine>
#include <deque>
#include <memory>

namespace halvoren {

class AuthHttpFileService final : public FileService,
                                  public std::enable_shared_from_this<AuthHttpFileService> {
 public:
  static constexpr int maxConcurrentFetches = 10;

  AuthHttpFileService(std::shared_ptr<foundation::HttpClient> client,
                      std::shared_ptr<MediaTokenProvider> tokens, MediaAuthHosts hosts);

  QCoro::Task<FileServiceResponse> get(QString url, QMap<QString, QString> headers,
                                       QString savePath) override;

  int runningFetches() const { return running_; }
  int waitingFetches() const { return static_cast<int>(waiting_.size()); }

 private:
  class SlotAwaiter;
  QCoro::Task<FileServiceResponse> fetchOnce(QString url, QMap<QString, QString> headers,
                                             std::optional<QString> token, QString savePath);
  void releaseSlot();

  std::shared_ptr<foundation::HttpClient> client_;
  std::shared_ptr<MediaTokenProvider> tokens_;
  MediaAuthHosts hosts_;
  int running_ = 0;
  std::deque<std::coroutine_handle<>> waiting_;
};

}  // namespace halvoren
