#include "app/features/auth/shared/sign_in_error_report.h"

#include "app/core/api/error_service_providers.h"
#include "app/core/ui/dialogs/error_report_dialog.h"
#include "foundation/async/spawn.h"

namespace halvoren {

void showSignInErrorReport(QWidget* context, foundation::ProviderContainer& container, UnexpectedUiError error,
                           QString route) {
  foundation::ProviderContainer* c = &container;
  ErrorReportDialog::ReportCallback report = [c, error, route]() -> QCoro::Task<> {
    return c->read(clientReportRepositoryProvider)->reportUnexpected(error, route);
  };
  foundation::spawn(presentErrorReportDialog(context, ErrorReportDetails{error.code, error.requestId, error.message},
                                             std::move(report)),
                    QStringLiteral("[SignIn]"));
}

}  // namespace halvoren
