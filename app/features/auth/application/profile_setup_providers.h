// The services the profile set-up reaches through providers: the public username check API, and three seams
// for neighbours that are built elsewhere — the avatar upload, the church join and the arguments of the
// registration outcome screen.
//
//   auto api = ref.read(authPublicApiFactoryProvider)(ref.read(apiClientProvider));
//   ProviderContainer c({avatarUploaderProvider.overrideWithValue(myUploader)});   // start-up or tests
//
// Seams, each set by the client's start-up: avatarUploaderProvider (null: no upload pipeline; a picked photo
// then fails to upload and says so), registrationChurchJoinerProvider (null: a pending church join is left
// stored for later) and registrationOutcomeExtraProvider (empty: the outcomes that would open
// "/registration/outcome" take their fallback destinations). UI thread only; each provider lives as long as
// the container.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/features/membership/domain/registration_outcome_args.h"
#include "foundation/async/error.h"
#include "foundation/di/provider.h"
#include "halvoren_api/api/auth_public_api.h"
#include "halvoren_api/model/workspaces_models.h"

#include "foundation/async/task.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <any>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

using AuthPublicApiFactory =
    std::function<std::shared_ptr<api::AuthPublicApi>(std::shared_ptr<foundation::HttpClient>)>;

extern const foundation::Provider<AuthPublicApiFactory> authPublicApiFactoryProvider;

// Uploads the bytes as the signed-in user's avatar (content type "image/jpeg"); `onProgress` hears 0.0–1.0
// while the bytes travel. Fails when any step fails or the upload is cancelled.
class AvatarUploader {
 public:
  virtual ~AvatarUploader() = default;
  virtual QCoro::Task<> uploadAvatarFromBytes(QByteArray bytes, QString localId,
                                              std::function<void(double)> onProgress) = 0;
};

extern const foundation::Provider<std::shared_ptr<AvatarUploader>> avatarUploaderProvider;

// A refused church join, with the reason's name ("notFound", "notPublic", "rateLimited", "setIncomplete",
// "staleVersion", "unauthorized", "unknown").
class RegistrationChurchJoinError : public Error {
 public:
  explicit RegistrationChurchJoinError(QString reason)
      : Error(QStringLiteral("church join failed: ") + reason), reason_(std::move(reason)) {}
  const QString& reason() const { return reason_; }

 private:
  QString reason_;
};

// Joins the church `slug` with the accepted consents; answers the new membership's workspace id.
class RegistrationChurchJoiner {
 public:
  virtual ~RegistrationChurchJoiner() = default;
  virtual QCoro::Task<qint64> join(QList<api::JoinWorkspaceConsentItem> consents, QString slug) = 0;
};

extern const foundation::Provider<std::shared_ptr<RegistrationChurchJoiner>> registrationChurchJoinerProvider;

struct RegistrationOutcomeRequest {
  RegistrationOutcomeKind kind = RegistrationOutcomeKind::joined;
  QString name;
  QString slug;
  bool justRegistered = true;
  std::optional<QString> failureReason;
};

// Builds the extra of "/registration/outcome" (the kinds are those of the outcome page); the client's start-up
// makes it, with the join above, from workspace joining.
using RegistrationOutcomeExtraFactory = std::function<std::any(const RegistrationOutcomeRequest&)>;

extern const foundation::Provider<RegistrationOutcomeExtraFactory> registrationOutcomeExtraProvider;

}  // namespace halvoren
