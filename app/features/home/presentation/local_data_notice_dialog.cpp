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

constexpr int kChatsNamed = 3;

// The lost messages' sentence, naming their chats when each is known: three at most, then how many more.
QString lostMessagesText(const HomeStrings& l10n, const LocalDataLoss& loss) {
  const QStringList& chats = loss.messageChats;
  if (chats.isEmpty()) return l10n.homeUnsentMessagesLost(loss.messages);
  if (chats.size() == 1) return l10n.homeUnsentMessagesLostToChat(loss.messages, chats.first());
  if (chats.size() <= kChatsNamed) return l10n.homeUnsentMessagesLostToChats(loss.messages, chats);
  return l10n.homeUnsentMessagesLostToChatsAndMore(loss.messages, chats.mid(0, kChatsNamed),
                                                   static_cast<int>(chats.size()) - kChatsNamed);
}

}  // namespace

QString localDataNoticeText(const HomeStrings& l10n, const LocalDataLoss& loss) {
  QString text = l10n.homeLocalDataSetAside();
  if (loss.messages > 0) text += QLatin1Char(' ') + lostMessagesText(l10n, loss);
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
