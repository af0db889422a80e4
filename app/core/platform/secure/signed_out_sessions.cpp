#include "app/core/platform/secure/signed_out_sessions.h"

#include "foundation/async/error.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace halvoren {

SignedOutSessions::SignedOutSessions(QString path) : path_(std::move(path)) {}

QString SignedOutSessions::digest(const QString& refreshToken) {
  return QString::fromLatin1(
      QCryptographicHash::hash(refreshToken.toUtf8(), QCryptographicHash::Sha256).toHex());
}

const QStringList& SignedOutSessions::digests() {
  if (digests_) return *digests_;
  digests_.emplace();
  if (path_.isEmpty()) return *digests_;
  QFile file(path_);
  // A missing file is the usual case: nothing was ever signed out here.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return *digests_;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QByteArray trimmed = line.trimmed();
    if (trimmed.size() == 64) digests_->append(QString::fromLatin1(trimmed));
  }
  return *digests_;
}

bool SignedOutSessions::contains(const QString& refreshToken) {
  if (refreshToken.isEmpty()) return false;
  return digests().contains(digest(refreshToken));
}

void SignedOutSessions::add(const QStringList& refreshTokens) {
  QStringList updated = digests();
  for (const QString& token : refreshTokens) {
    if (token.isEmpty()) continue;
    const QString d = digest(token);
    updated.removeAll(d);
    updated.append(d);
  }
  while (updated.size() > kKept) updated.removeFirst();
  digests_ = updated;
  if (path_.isEmpty()) return;
  QDir().mkpath(QFileInfo(path_).absolutePath());
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    throw Error(QStringLiteral("cannot record the sign-out: ") + file.errorString());
  }
  file.write((updated.join(u'\n') + u'\n').toLatin1());
  if (!file.commit()) throw Error(QStringLiteral("cannot record the sign-out: ") + file.errorString());
}

}  // namespace halvoren
