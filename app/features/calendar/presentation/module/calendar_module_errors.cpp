#include "app/features/calendar/presentation/module/calendar_module_errors.h"

#include "app/features/calendar/domain/calendar_exception.h"

namespace halvoren {

CalendarFailure describeCalendarFailure(std::exception_ptr error) {
  CalendarFailure failure;
  if (!error) return failure;
  try {
    std::rethrow_exception(error);
  } catch (const CalendarException& e) {
    failure.moduleDisabled = e.reason() == CalendarErrorReason::moduleDisabled;
    if (const foundation::HttpException* cause = e.cause()) {
      switch (cause->kind()) {
        case foundation::HttpErrorKind::connectionTimeout:
        case foundation::HttpErrorKind::sendTimeout:
        case foundation::HttpErrorKind::receiveTimeout:
        case foundation::HttpErrorKind::connectionError:
        case foundation::HttpErrorKind::badCertificate:
          failure.connection = true;
          break;
        case foundation::HttpErrorKind::unknown:
          failure.connection = !cause->response();
          break;
        case foundation::HttpErrorKind::badResponse:
        case foundation::HttpErrorKind::cancel:
          break;
      }
    }
    if (!failure.connection && e.message() && !e.message()->trimmed().isEmpty())
      failure.message = e.message();
  } catch (...) {
  }
  return failure;
}

}  // namespace halvoren
