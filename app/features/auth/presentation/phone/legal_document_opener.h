// legalDocumentOpenerProvider: opens a legal document ("eula", "privacy" or "dpa") of the product's web site
// in the browser, in the given interface language. The phone entry's document links use it; tests override
// it.
//
//   container.read(legalDocumentOpenerProvider)(u"privacy"_s, u"ru"_s);
//
// Kept alive; UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <functional>

namespace halvoren {

using LegalDocumentOpener = std::function<void(const QString& kind, const QString& languageCode)>;

LegalDocumentOpener buildLegalDocumentOpener(foundation::Ref& ref);

extern const foundation::Provider<LegalDocumentOpener> legalDocumentOpenerProvider;

}  // namespace halvoren
