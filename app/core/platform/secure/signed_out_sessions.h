// SignedOutSessions: the sessions this installation signed out of, so that their tokens are never used again
// even when the credential store failed to delete them.
//
// A sign-out records the session before the token entries are deleted; a start that still finds those tokens
// in the credential store (the delete failed, the keyring was locked or gone, the process died in between)
// treats them as absent and deletes them again. A session is known by the SHA-256 of its refresh token (never
// the token itself), one lowercase hex digest per line in a small file beside the local database; the most
// recent 32 are kept. An empty path keeps the record in memory only.
//
//   SignedOutSessions signedOut(supportDir + u"/signed-out-sessions"_s);
//   signedOut.add({tokens.refreshToken});                // throws Error when the file cannot be written
//   if (signedOut.contains(found.refreshToken)) …        // stale: sign-in again
//
// UI thread only. The file is read once, at the first question, and rewritten whole by each add.
#pragma once
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace halvoren {

class SignedOutSessions {
 public:
  static constexpr int kKept = 32;

  explicit SignedOutSessions(QString path);

  bool contains(const QString& refreshToken);
  // Records the sessions of these refresh tokens (empty ones are skipped); in memory even when writing fails.
  void add(const QStringList& refreshTokens);

  // The digest a refresh token is recorded by.
  static QString digest(const QString& refreshToken);

 private:
  const QStringList& digests();

  QString path_;
  std::optional<QStringList> digests_;
};

}  // namespace halvoren
