#include "app/core/search/controller/search_field_mount_controller.h"

namespace halvoren {

QString searchFieldMountDebugName(SearchFieldMount mount) {
  switch (mount) {
    case SearchFieldMount::none:
      return QStringLiteral("SearchFieldMount.none");
    case SearchFieldMount::shell:
      return QStringLiteral("SearchFieldMount.shell");
    case SearchFieldMount::host:
      return QStringLiteral("SearchFieldMount.host");
  }
  return {};
}

const foundation::NotifierProvider<SearchFieldMountController> searchFieldMountControllerProvider =
    foundation::NotifierProvider<SearchFieldMountController>::keepAlive(
        QStringLiteral("searchFieldMountControllerProvider"));

}  // namespace halvoren
