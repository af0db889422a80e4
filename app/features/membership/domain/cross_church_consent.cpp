#include "app/features/membership/domain/cross_church_consent.h"

#include <QtCore/QCryptographicHash>

namespace halvoren {

CrossChurchConsent buildCrossChurchConsent(const QString& text) {
  const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
  return CrossChurchConsent{QString::fromLatin1(kCrossChurchConsentVersion),
                            QString::fromLatin1(digest.toHex())};
}

}  // namespace halvoren
