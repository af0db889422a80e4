#include "app/core/search/controller/shell_search_opener.h"

namespace halvoren {

const foundation::NotifierProvider<ShellSearchOpener> shellSearchOpenerProvider =
    foundation::NotifierProvider<ShellSearchOpener>::keepAlive(QStringLiteral("shellSearchOpenerProvider"));

}  // namespace halvoren
