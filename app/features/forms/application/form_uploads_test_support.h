// FakeFormUploadRepository: the media-upload server of the forms tests. Each init is recorded (its first
// descriptor and the upload's key) and answered with the next scripted refusal, else with a slot whose id
// counts from 500; confirming and finishing an avatar do nothing.
//
//   auto repository = std::make_shared<testing::FakeFormUploadRepository>();
//   repository->refusals.push_back(std::make_exception_ptr(HttpException(…)));   // the next init fails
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
#include <utility>

namespace halvoren::testing {

class FakeFormUploadRepository : public UploadRepository {
 public:
  QCoro::Task<api::MediaUploadInitResponse> init(QList<api::MediaUploadDescriptor> uploads,
                                                 QString key) override {
    inits.append({uploads.value(0), key});
    if (!refusals.empty()) {
      std::exception_ptr refusal = refusals.front();
      refusals.pop_front();
      if (refusal) std::rethrow_exception(refusal);
    }
    api::MediaUploadInitResponse reply;
    reply.uploads.append(
        api::PresignedUploadDescriptor{.mediaUploadId = nextId++,
                                       .kind = uploads.value(0).kind,
                                       .presignedUrl = QStringLiteral("https://storage.example.org/k"),
                                       .s3Key = QStringLiteral("k"),
                                       .contentType = uploads.value(0).contentType,
                                       .size = uploads.value(0).size});
    co_return reply;
  }
  QCoro::Task<> confirm(QList<qint64>) override { co_return; }
  QCoro::Task<api::UserProfileResponse> finalizeAvatar(qint64) override {
    co_return api::UserProfileResponse{};
  }

  // The kind and the content type of every init, in order.
  QList<api::MediaUploadKind> kinds() const {
    QList<api::MediaUploadKind> all;
    for (const auto& init : inits) all.append(init.first.kind);
    return all;
  }
  QStringList contentTypes() const {
    QStringList all;
    for (const auto& init : inits) all.append(init.first.contentType);
    return all;
  }

  QList<std::pair<api::MediaUploadDescriptor, QString>> inits;
  std::deque<std::exception_ptr> refusals;
  qint64 nextId = 500;
};

}  // namespace halvoren::testing
