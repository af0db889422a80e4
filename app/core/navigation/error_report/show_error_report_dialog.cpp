#include "app/core/navigation/error_report/show_error_report_dialog.h"

#include "app/core/api/error_service_providers.h"
#include "app/core/errors/error_providers.h"
#include "app/core/navigation/app_router.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/ui/dialogs/error_report_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/l10n/kit_strings.h"

#include <QtCore/QPointer>

namespace halvoren {

namespace {

struct ReportToasts {
  QString sent;
  QString failed;
};

// The dialog's report action: sends the report, then toasts the outcome in the overlay captured when the
// dialog opened. It swallows every failure, so the dialog always closes quietly and the toast is all the user
// sees.
QCoro::Task<> sendReport(std::shared_ptr<ClientReportRepository> repository, UnexpectedUiError error,
                         QString route, QPointer<AppOverlay> overlay, ReportToasts toasts) {
  bool sent = false;
  try {
    co_await repository->reportUnexpected(std::move(error), std::move(route));
    sent = true;
  } catch (...) {
  }
  showAppToastVia(overlay.data(), sent ? toasts.sent : toasts.failed,
                  {.kind = sent ? FeedbackKind::success : FeedbackKind::error});
}

}  // namespace

QString reportedRoute(const QString& location) {
  qsizetype end = location.size();
  for (const QChar stop : {QLatin1Char('?'), QLatin1Char('#')}) {
    const qsizetype at = location.indexOf(stop);
    if (at >= 0 && at < end) end = at;
  }
  return location.left(end);
}

QCoro::Task<> showErrorReportDialog(QWidget* context, foundation::ProviderContainer& container,
                                    UnexpectedUiError error) {
  const QPointer<AppOverlay> overlay = AppOverlay::of(context);
  const ReportToasts toasts{KitStrings::of(context).kitErrorReportSent(),
                            KitStrings::of(context).kitErrorReportSendFailed()};
  auto repository = container.read(clientReportRepositoryProvider);
  auto clipboard = container.read(clipboardProvider);
  const QString route = reportedRoute(container.read(appRouterProvider)->location());

  ErrorReportDetails details{error.code, error.requestId, error.message};
  ErrorReportDialog::ReportCallback report = [repository, error, route, overlay, toasts] {
    return sendReport(repository, error, route, overlay, toasts);
  };
  co_await presentErrorReportDialog(context, std::move(details), std::move(report), std::move(clipboard));
}

}  // namespace halvoren
