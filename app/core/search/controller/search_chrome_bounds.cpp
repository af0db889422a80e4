#include "app/core/search/controller/search_chrome_bounds.h"

namespace halvoren {

const foundation::NotifierProvider<SearchChromeBounds> searchChromeBoundsProvider =
    foundation::NotifierProvider<SearchChromeBounds>::keepAlive(QStringLiteral("searchChromeBoundsProvider"));

}  // namespace halvoren
