#include "app/features/events/presentation/session/session_material_rules.h"

#include "app/core/utils/shown_host.h"
#include "app/l10n/received_text.h"

#include <QtCore/QStringList>
#include <QtCore/QUrl>

namespace halvoren {

using namespace Qt::StringLiterals;

bool isFileMaterial(const SessionMaterial& material) { return material.kind == u"FILE"_s; }

bool isOpenableLink(const SessionMaterial& material) {
  if (!material.url) return false;
  const QString url = material.url->trimmed().toLower();
  return !url.isEmpty() && (url.startsWith(u"http://"_s) || url.startsWith(u"https://"_s));
}

std::optional<QString> materialSubtitle(const SessionMaterial& material, const MaterialSizeText& sizeText) {
  if (isFileMaterial(material)) {
    QStringList parts;
    if (material.fileName && !material.fileName->isEmpty()) parts << receivedRun(*material.fileName);
    if (material.sizeBytes && *material.sizeBytes > 0 && sizeText) {
      if (std::optional<QString> size = sizeText(*material.sizeBytes)) parts << *size;
    }
    if (parts.isEmpty()) return std::nullopt;
    return parts.join(u" · "_s);
  }
  if (!material.url || material.url->isEmpty()) return std::nullopt;
  const QUrl url(*material.url, QUrl::StrictMode);
  if (url.isValid() && !url.host().isEmpty()) return shownHostOf(url);
  return *material.url;
}

}  // namespace halvoren
