#include "app/features/home/presentation/answer_module_tap.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/features/home/presentation/home_module_visuals.h"
#include "app/l10n/home_strings.h"
#include "foundation/async/spawn.h"

namespace halvoren {

namespace {

const QString kArea = QStringLiteral("[HomeShell]");

void showComingSoon(QWidget* context) {
  showAppToast(context, HomeStrings::of(context).homeModuleComingSoon(),
               {.toastKey = QStringLiteral("home-module-coming-soon")});
}

}  // namespace

bool answerModuleTap(QWidget* context, const HomeModule& module, ModuleStage stage) {
  if (stage == ModuleStage::comingSoon) {
    showComingSoon(context);
    return false;
  }
  const auto& l10n = HomeStrings::of(context);
  const QString label = moduleLabel(module.id, l10n);
  switch (module.status) {
    case ModuleTileStatus::available:
      return true;
    case ModuleTileStatus::inDevelopment: {
      HalvorenDialogOptions options;
      options.chipColor = kitColors(context).orange;
      options.secondaryLabel = l10n.homeModuleClose();
      foundation::spawn(
          showHalvorenDialog(context, moduleGlyph(module.id), l10n.homeModuleInDevelopmentTitle(label),
                             l10n.homeModuleInDevelopmentMessage(), l10n.homeModuleNotifyAtLaunch(), options),
          kArea);
      return false;
    }
    case ModuleTileStatus::locked: {
      HalvorenDialogOptions options;
      options.chipColor = kitColors(context).labelPrimary;
      foundation::spawn(showHalvorenDialog(context, moduleGlyph(module.id), l10n.homeModuleLockedTitle(label),
                                           l10n.homeModuleLockedMessage(), l10n.homeModuleGotIt(), options),
                        kArea);
      return false;
    }
    case ModuleTileStatus::comingSoon:
      showComingSoon(context);
      return false;
  }
  return false;
}

}  // namespace halvoren
