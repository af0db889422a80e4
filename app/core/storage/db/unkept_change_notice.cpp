#include "app/core/storage/db/unkept_change_notice.h"

#include "app/core/storage/db/app_database.h"

#include "foundation/sql/sql_error.h"

namespace halvoren {

void UnkeptChangeNotice::raiseIfLocal(const AppDatabase& database, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const foundation::SqlError&) {
    raise(database.problemOf(error));
  } catch (...) {
  }
}

const foundation::NotifierProvider<UnkeptChangeNotice> unkeptChangeNoticeProvider =
    foundation::NotifierProvider<UnkeptChangeNotice>::keepAlive(QStringLiteral("unkeptChangeNoticeProvider"));

}  // namespace halvoren
