#include "app/features/chat/presentation/folder_screens/chat_folder_switch_row.h"

#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/chat/presentation/message_menus/compact_switch.h"

#include <QtCore/QPointer>

namespace halvoren {

using namespace Qt::StringLiterals;

HalvorenFormRow* chatFolderSwitchRow(const QString& title, const QString& key, bool on,
                                     std::function<void(bool)> onChanged, QWidget* parent) {
  auto* row = new HalvorenFormRow(title, parent);
  row->setObjectName(key);
  auto* toggle = new CompactSwitch(row);
  toggle->setObjectName(key + u"-switch"_s);
  toggle->setOn(on);
  toggle->setOnChanged(onChanged);
  row->setValueWidget(toggle);
  QPointer<CompactSwitch> guarded(toggle);
  row->setOnTap([guarded, onChanged] {
    if (!guarded) return;
    guarded->setOn(!guarded->isOn());
    if (onChanged) onChanged(guarded->isOn());
  });
  return row;
}

CompactSwitch* chatFolderRowSwitch(HalvorenFormRow* row) { return row->findChild<CompactSwitch*>(); }

}  // namespace halvoren
