// The records of a scan token's road: the minted token of the user's own QR card, the person a scanned token
// resolves to, the documents of that person's church with the join preview, and the chat a join or a connect
// ends in. ScanTokenErrorReason is why a scan-token call was refused.
//
//   ScanResolution who = co_await repository->resolve(token);
//   who.displayName();                             // "Anna K." or "Anna"
//   for (const ScanJoinDoc& d : preview.pendingDocuments()) …   // required and not signed before
//
// Plain values; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct ScanMint {
  QString token;
  qint64 expiresIn = 0;  // seconds
  bool operator==(const ScanMint&) const = default;
};

struct ScanResolution {
  qint64 userId = 0;
  std::optional<QString> username;
  QString firstName;
  std::optional<QString> lastNameInitial;
  std::optional<QString> avatarUrl;
  bool sharedWorkspace = false;
  bool guestOfCallerWorkspace = false;
  // Join and connect are possible only through this workspace.
  std::optional<qint64> connectWorkspaceId;
  std::optional<QString> connectWorkspaceName;
  bool operator==(const ScanResolution&) const = default;

  // The first name, then a blank, the trimmed initial and a full stop when the initial is not blank.
  QString displayName() const;
};

struct ScanJoinDoc {
  QString kind;
  QString title;
  QString version;
  QString hash;
  std::optional<QString> renderPath;
  bool required = false;
  bool alreadySigned = false;
  bool operator==(const ScanJoinDoc&) const = default;
};

struct ScanJoinPreview {
  std::optional<QString> workspaceName;
  QList<ScanJoinDoc> documents;
  bool operator==(const ScanJoinPreview&) const = default;

  // Required documents not signed before, in the preview's order.
  QList<ScanJoinDoc> pendingDocuments() const;
};

struct ScanJoinResult {
  qint64 chatId = 0;
  bool operator==(const ScanJoinResult&) const = default;
};

struct ScanConnectResult {
  qint64 chatId = 0;
  bool operator==(const ScanConnectResult&) const = default;
};

enum class ScanTokenErrorReason {
  unknown,
  unauthorized,
  tokenInvalid,
  tokenExpired,
  tokenUsed,
  self,
  notScanned,
  userNotFound,
  peerNotFound,
  staleVersion,
  setIncomplete,
  noWorkspace,
  rateLimited,
  rateLimitedPair,
  rateLimitedCaller,
  rateLimitedTarget,
  rateLimitedIp,
};

// "ScanTokenErrorReason.tokenInvalid", …
QString toString(ScanTokenErrorReason reason);

// The key of one join preview: the scanned person and the workspace to join.
struct ScanJoinPreviewKey {
  qint64 targetUserId = 0;
  qint64 workspaceId = 0;
  bool operator==(const ScanJoinPreviewKey&) const = default;
};
size_t qHash(const ScanJoinPreviewKey& key, size_t seed = 0);

}  // namespace halvoren
