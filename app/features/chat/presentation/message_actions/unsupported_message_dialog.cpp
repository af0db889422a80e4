#include "app/features/chat/presentation/message_actions/unsupported_message_dialog.h"

#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/update/self_update/self_update_providers.h"
#include "app/l10n/chat_message_actions_strings.h"

#include "foundation/async/spawn.h"

namespace halvoren {

namespace {

constexpr char32_t kUpdateGlyph = 0xE2CE;

}  // namespace

void showUnsupportedMessageDialog(QWidget* context, foundation::ProviderContainer& container) {
  if (!context) return;
  const ChatMessageActionsStrings s = ChatMessageActionsStrings::of(context);
  auto launcher = container.read(appStoreLauncherProvider);
  HalvorenDialogOptions options;
  options.onPrimary = [launcher](QWidget* dialog) {
    closeModal(dialog);
    if (launcher) launcher->openDownloadPage();
  };
  options.secondaryLabel = s.unsupportedMessageNotNow();
  auto dialog =
      showHalvorenDialog(context, kUpdateGlyph, s.unsupportedMessageTitle(), s.unsupportedMessageText(),
                         s.unsupportedMessageUpdate(), std::move(options));
  foundation::spawn(std::move(dialog), QStringLiteral("[ChatActions]"));
}

}  // namespace halvoren
