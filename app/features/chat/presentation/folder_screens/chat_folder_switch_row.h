// A settings row of the folder screens that ends with a switch: the row carries `key`, its switch
// key + "-switch"; tapping the row flips the switch.
//
//   auto* row = chatFolderSwitchRow(u"Unread only"_s, u"chat-folder-rule-only-unread"_s, rules.onlyUnread,
//                                   [this](bool on) { setOnlyUnread(on); }, this);
//
// UI thread only.
#pragma once

#include <QtCore/QString>

#include <functional>

class QWidget;

namespace halvoren {

class HalvorenSwitch;
class HalvorenFormRow;

HalvorenFormRow* chatFolderSwitchRow(const QString& title, const QString& key, bool on,
                                     std::function<void(bool)> onChanged, QWidget* parent);
// The switch of a row made by chatFolderSwitchRow.
HalvorenSwitch* chatFolderRowSwitch(HalvorenFormRow* row);

}  // namespace halvoren
