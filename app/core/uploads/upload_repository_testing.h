// FakeUploadRepository: the media-upload server of the tests. Each init is recorded (its first descriptor and
// the upload's key), takes the next slot id (from 500 on, refused or not), then fails with the next queued
// refusal or the standing one, waits for `before` when set, and answers with one slot (none while emptyInit).
// Confirms and avatar finalizations are recorded; a finalization fails while finalizeRefusal is set.
//
//   auto repository = std::make_shared<testing::FakeUploadRepository>();
//   repository->refusals.push_back(std::make_exception_ptr(HttpException(…)));   // the next init fails
//   repository->before = [gate](api::MediaUploadDescriptor) -> QCoro::Task<> { co_await gate.future(); };
//   EXPECT_EQ(repository->kinds(), (QList<api::MediaUploadKind>{api::MediaUploadKind::FORM_ATTACHMENT}));
//
// Tests only. UI thread.
#pragma once

#include "app/core/uploads/upload_repository.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <deque>
#include <exception>
#include <functional>
#include <utility>

namespace halvoren::testing {

class FakeUploadRepository : public UploadRepository {
 public:
  QCoro::Task<api::MediaUploadInitResponse> init(QList<api::MediaUploadDescriptor> uploads,
                                                 QString key) override {
    const api::MediaUploadDescriptor asked = uploads.value(0);
    inits.append({asked, key});
    const qint64 id = nextId++;
    if (!refusals.empty()) {
      std::exception_ptr queued = refusals.front();
      refusals.pop_front();
      if (queued) std::rethrow_exception(queued);
    }
    if (refusal) std::rethrow_exception(refusal);
    // A copy, so that the awaited lambda outlives a test that sets another meanwhile.
    if (const std::function<QCoro::Task<>(api::MediaUploadDescriptor)> wait = before) co_await wait(asked);
    api::MediaUploadInitResponse reply;
    if (!emptyInit) {
      reply.uploads.append(api::PresignedUploadDescriptor{.mediaUploadId = id,
                                                          .kind = asked.kind,
                                                          .presignedUrl = presignedUrl,
                                                          .s3Key = QStringLiteral("k"),
                                                          .contentType = asked.contentType,
                                                          .size = asked.size});
    }
    co_return reply;
  }
  QCoro::Task<> confirm(QList<qint64> mediaUploadIds) override {
    confirms.append(mediaUploadIds);
    co_return;
  }
  QCoro::Task<api::UserProfileResponse> finalizeAvatar(qint64 mediaUploadId) override {
    finalized.append(mediaUploadId);
    if (finalizeRefusal) std::rethrow_exception(finalizeRefusal);
    co_return avatarProfile;
  }

  // The kind and the content type of every init, in order.
  QList<api::MediaUploadKind> kinds() const {
    QList<api::MediaUploadKind> all;
    for (const auto& asked : inits) all.append(asked.first.kind);
    return all;
  }
  QStringList contentTypes() const {
    QStringList all;
    for (const auto& asked : inits) all.append(asked.first.contentType);
    return all;
  }

  // What was asked.
  QList<std::pair<api::MediaUploadDescriptor, QString>> inits;
  QList<QList<qint64>> confirms;
  QList<qint64> finalized;

  // How it answers.
  qint64 nextId = 500;
  std::deque<std::exception_ptr> refusals;  // the next inits fail with these, one each
  std::exception_ptr refusal;               // every init fails with it while set
  // Awaited before an init answers, with what it asked for: a reply held on a gate or on the fake clock, or
  // refused by what it asks for (by throwing).
  std::function<QCoro::Task<>(api::MediaUploadDescriptor)> before;
  bool emptyInit = false;  // a reply without slots
  QString presignedUrl = QStringLiteral("https://storage.example.org/b/k?X-Signature=abc");
  std::exception_ptr finalizeRefusal;
  api::UserProfileResponse avatarProfile;
};

}  // namespace halvoren::testing
