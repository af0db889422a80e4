#include "app/features/chat/presentation/folder_screens/chat_folder_switch_row.h"

#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/form/halvoren_form_row.h"

#include <QtCore/QPointer>

namespace halvoren {

using namespace Qt::StringLiterals;

HalvorenFormRow* chatFolderSwitchRow(const QString& title, const QString& key, bool on,
                                     std::function<void(bool)> onChanged, QWidget* parent) {
  auto* row = new HalvorenFormRow(title, parent);
  row->setObjectName(key);
  auto* toggle = new HalvorenSwitch(HalvorenSwitch::Size::compact, row);
  toggle->setObjectName(key + u"-switch"_s);
  toggle->setOn(on);
  toggle->setAccessibleName(title);
  // The switch shows the change at once; the owner saves it.
  toggle->setOnChanged([toggle, onChanged](bool next) {
    toggle->setOn(next);
    if (onChanged) onChanged(next);
  });
  row->setValueWidget(toggle);
  QPointer<HalvorenSwitch> guarded(toggle);
  row->setOnTap([guarded, onChanged] {
    if (!guarded) return;
    guarded->setOn(!guarded->isOn());
    if (onChanged) onChanged(guarded->isOn());
  });
  return row;
}

HalvorenSwitch* chatFolderRowSwitch(HalvorenFormRow* row) { return row->findChild<HalvorenSwitch*>(); }

}  // namespace halvoren
