#include "app/features/home/presentation/unkept_change_toast.h"

#include "app/core/ui/feedback/show_app_toast.h"
#include "app/l10n/home_strings.h"

namespace halvoren {

QString unkeptChangeText(const HomeStrings& l10n, DatabaseProblem problem) {
  switch (problem) {
    case DatabaseProblem::folderReadOnly:
      return l10n.homeChangeNotKeptFolderReadOnly();
    case DatabaseProblem::diskFull:
      return l10n.homeChangeNotKeptDiskFull();
    case DatabaseProblem::heldByAnother:
      return l10n.homeChangeNotKeptHeldByAnother();
    case DatabaseProblem::damaged:
    case DatabaseProblem::unknown:
      break;
  }
  return l10n.homeChangeNotKept();
}

void showUnkeptChangeToast(QWidget* host, DatabaseProblem problem) {
  showAppToast(host, unkeptChangeText(HomeStrings::of(host), problem),
               {.kind = FeedbackKind::error, .toastKey = QStringLiteral("home-change-not-kept")});
}

}  // namespace halvoren
