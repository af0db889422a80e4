#include "app/features/groups/presentation/detail/group_map_links.h"

#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/utils/external_links.h"
#include "app/l10n/groups_detail_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

std::optional<QUrl> yandexPlaceUrl(const QUrl& origin, const std::optional<QString>& address,
                                   std::optional<double> latitude, std::optional<double> longitude) {
  if (latitude && longitude) return yandexRouteUrl(origin, *latitude, *longitude);
  const QString trimmed = address.value_or(QString()).trimmed();
  if (!trimmed.isEmpty()) return yandexSearchUrl(origin, trimmed);
  return std::nullopt;
}

void openGroupMapLink(foundation::ProviderContainer& container, QWidget* context, const QUrl& url) {
  bool opened = false;
  try {
    opened = isWebLink(url) && container.read(deepLinkExternalLinksProvider)->openServerLink(url);
  } catch (const std::exception&) {
    opened = false;
  }
  if (!opened && context) {
    showAppToast(context, GroupsDetailStrings::of(context).groupDetailMapFailed(),
                 {.kind = FeedbackKind::error});
  }
}

}  // namespace halvoren
