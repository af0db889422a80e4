#include "app/features/contacts/domain/scan_token_records.h"

#include <QtCore/QHashFunctions>

namespace halvoren {

using namespace Qt::StringLiterals;

QString ScanResolution::displayName() const {
  const QString initial = lastNameInitial.value_or(QString()).trimmed();
  if (initial.isEmpty()) return firstName;
  return firstName + u' ' + initial + u'.';
}

QList<ScanJoinDoc> ScanJoinPreview::pendingDocuments() const {
  QList<ScanJoinDoc> pending;
  for (const ScanJoinDoc& d : documents) {
    if (d.required && !d.alreadySigned) pending.append(d);
  }
  return pending;
}

QString toString(ScanTokenErrorReason reason) {
  const char* name = "unknown";
  switch (reason) {
    case ScanTokenErrorReason::unknown:
      break;
    case ScanTokenErrorReason::unauthorized:
      name = "unauthorized";
      break;
    case ScanTokenErrorReason::tokenInvalid:
      name = "tokenInvalid";
      break;
    case ScanTokenErrorReason::tokenExpired:
      name = "tokenExpired";
      break;
    case ScanTokenErrorReason::tokenUsed:
      name = "tokenUsed";
      break;
    case ScanTokenErrorReason::self:
      name = "self";
      break;
    case ScanTokenErrorReason::notScanned:
      name = "notScanned";
      break;
    case ScanTokenErrorReason::userNotFound:
      name = "userNotFound";
      break;
    case ScanTokenErrorReason::peerNotFound:
      name = "peerNotFound";
      break;
    case ScanTokenErrorReason::staleVersion:
      name = "staleVersion";
      break;
    case ScanTokenErrorReason::setIncomplete:
      name = "setIncomplete";
      break;
    case ScanTokenErrorReason::noWorkspace:
      name = "noWorkspace";
      break;
    case ScanTokenErrorReason::rateLimited:
      name = "rateLimited";
      break;
    case ScanTokenErrorReason::rateLimitedPair:
      name = "rateLimitedPair";
      break;
    case ScanTokenErrorReason::rateLimitedCaller:
      name = "rateLimitedCaller";
      break;
    case ScanTokenErrorReason::rateLimitedTarget:
      name = "rateLimitedTarget";
      break;
    case ScanTokenErrorReason::rateLimitedIp:
      name = "rateLimitedIp";
      break;
  }
  return u"ScanTokenErrorReason."_s + QString::fromLatin1(name);
}

size_t qHash(const ScanJoinPreviewKey& key, size_t seed) {
  return qHashMulti(seed, key.targetUserId, key.workspaceId);
}

}  // namespace halvoren
