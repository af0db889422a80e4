#include "app/features/home/presentation/local_data_notice_dialog.h"

#include "app/core/storage/db/local_data_notice.h"
#include "app/core/theme/icons.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/l10n/home_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>

namespace halvoren {

namespace {

QCoro::Task<> showDialog(QPointer<QWidget> host, QString title, QString message, QString ok) {
  if (!host) co_return;
  HalvorenDialogOptions options;
  co_await showHalvorenDialog(host, Icons::warning, title, message, ok, std::move(options));
}

}  // namespace

QString localDataNoticeText(const HomeStrings& l10n, const LocalDataLoss& loss) {
  QString text = l10n.homeLocalDataSetAside();
  if (loss.messages > 0) text += QLatin1Char(' ') + l10n.homeUnsentMessagesLost(loss.messages);
  if (loss.taskOps > 0) text += QLatin1Char(' ') + l10n.homeUnsentTaskChangesLost(loss.taskOps);
  if (loss.uncounted) text += QLatin1Char(' ') + l10n.homeUnsentWorkMayBeLost();
  return text;
}

void showLocalDataNotice(QWidget* host, foundation::ProviderContainer& container) {
  const auto loss = container.read(localDataNoticeProvider.notifier())->take();
  if (!loss) return;
  const auto l10n = HomeStrings::of(host);
  foundation::spawn(showDialog(host, l10n.homeLocalDataSetAsideTitle(), localDataNoticeText(l10n, *loss),
                               l10n.homeLocalDataNoticeOk()),
                    QStringLiteral("[Home]"));
}

}  // namespace halvoren
