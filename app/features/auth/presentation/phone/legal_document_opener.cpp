#include "app/features/auth/presentation/phone/legal_document_opener.h"

#include "app/core/config/config_providers.h"
#include "app/core/utils/external_links.h"
#include "foundation/ports/desktop_url_launcher.h"

namespace halvoren {

LegalDocumentOpener buildLegalDocumentOpener(foundation::Ref& ref) {
  const QUrl origin(ref.read(appEnvironmentProvider).webBaseUrl());
  auto links = std::make_shared<ExternalLinks>(std::make_shared<foundation::DesktopUrlLauncher>(), origin);
  return [links](const QString& kind, const QString& languageCode) {
    links->openLegalDocument(legalLangCode(languageCode), kind);
  };
}

const foundation::Provider<LegalDocumentOpener> legalDocumentOpenerProvider =
    foundation::Provider<LegalDocumentOpener>::keepAlive(QStringLiteral("legalDocumentOpenerProvider"),
                                                         buildLegalDocumentOpener);

}  // namespace halvoren
