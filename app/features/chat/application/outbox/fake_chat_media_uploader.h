// FakeChatMediaUploader: uploads without a server for tests of the outbox and of sending: media ids from 900
// on in call order, each call taking the next scripted outcome first; fakeSendFailure gives the failure of
// an outcome (a lost connection, or the server's refusal) for scripted sends as well.
//
//   auto uploader = std::make_shared<testing::FakeChatMediaUploader>();
//   uploader->outcomes = {testing::FakeSendOutcome::noConnection};   // the first upload fails, then all pass
//
// Tests only; UI thread.
#pragma once

#include "app/features/chat/application/outbox/chat_media_uploader.h"
#include "app/features/chat/data/chat_exception.h"

#include "foundation/http/http_exception.h"

#include <deque>
#include <exception>

namespace halvoren::testing {

// What a send or an upload does when its turn comes.
enum class FakeSendOutcome { ok, noConnection, refused };

inline std::exception_ptr fakeSendFailure(FakeSendOutcome outcome) {
  if (outcome == FakeSendOutcome::noConnection)
    return std::make_exception_ptr(
        foundation::HttpException(foundation::HttpErrorKind::connectionError, nullptr));
  return std::make_exception_ptr(ChatException(ChatErrorReason::notAllowed, QStringLiteral("refused")));
}

// Uploads without a server: ids from 900 on, in call order; the next scripted outcome first.
class FakeChatMediaUploader : public ChatMediaUploader {
 public:
  QCoro::Task<QList<UploadedImage>> uploadImages(QList<PendingImage> images, QStringList keys,
                                                 std::optional<qint64> workspaceId) override {
    QList<UploadedImage> result;
    for (const PendingImage& image : images) result.append({next(workspaceId, keys), image.path});
    co_return result;
  }
  QCoro::Task<qint64> uploadFile(QByteArray, QString, QString key,
                                 std::optional<qint64> workspaceId) override {
    co_return next(workspaceId, {key});
  }
  QCoro::Task<qint64> uploadVoice(QString, QString key, std::optional<qint64> workspaceId) override {
    co_return next(workspaceId, {key});
  }
  QCoro::Task<qint64> uploadVideo(QString, QString key, std::optional<qint64> workspaceId) override {
    co_return next(workspaceId, {key});
  }
  QCoro::Task<qint64> uploadVideoPoster(QByteArray, std::optional<qint64> workspaceId) override {
    co_return next(workspaceId, {});
  }

  qint64 next(std::optional<qint64> workspaceId, const QStringList& keys) {
    workspaces.append(workspaceId);
    lastKeys = keys;
    const FakeSendOutcome outcome = outcomes.empty() ? FakeSendOutcome::ok : outcomes.front();
    if (!outcomes.empty()) outcomes.pop_front();
    if (outcome != FakeSendOutcome::ok) std::rethrow_exception(fakeSendFailure(outcome));
    return 900 + calls++;
  }

  int calls = 0;
  std::deque<FakeSendOutcome> outcomes;
  QList<std::optional<qint64>> workspaces;
  QStringList lastKeys;
};

}  // namespace halvoren::testing
