#include "app/features/chat/presentation/link_card_target.h"

#include "app/core/utils/shown_host.h"

#include <QtCore/QUrl>

namespace halvoren {

std::optional<LinkCardTarget> linkCardTargetOf(const QString& url) {
  const QUrl parsed(url.trimmed());
  const QString scheme = parsed.scheme().toLower();
  if (!parsed.isValid() || (scheme != u"http" && scheme != u"https")) return std::nullopt;
  const QString host = shownHostOf(parsed);
  if (host.isEmpty()) return std::nullopt;
  return LinkCardTarget{parsed.toString(QUrl::FullyEncoded), host};
}

}  // namespace halvoren
