#include "app/core/ui/inputs/desktop_autofocus.h"

#include "app/core/ui/inputs/focus_node.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>

namespace halvoren {

void requestDesktopAutofocus(FocusNode* focusNode, std::function<bool()> isStillWanted) {
  if (!focusNode) return;
  QPointer<FocusNode> node(focusNode);
  // A queued call runs after the events of this turn, which include the paint of the first frame.
  QMetaObject::invokeMethod(
      focusNode,
      [node, isStillWanted = std::move(isStillWanted)] {
        if (!node) return;
        if (isStillWanted && !isStillWanted()) return;
        node->requestFocus();
      },
      Qt::QueuedConnection);
}

}  // namespace halvoren
