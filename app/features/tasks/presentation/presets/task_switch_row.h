// taskSwitchRow: the switch row of the task forms: a title over a smaller secondary subtitle, the kit's compact
// switch at the end; a tap anywhere on the row toggles too. A tap reports the opposite value and the screen
// sets the new value back (it rebuilds the row).
//
//   auto* row = taskSwitchRow(u"task-editor-confidential"_s, s.taskEditorConfidential(),
//                             s.taskEditorConfidentialSubtitle(), form.isConfidential,
//                             [this](bool on) { setConfidential(on); }, card);
//
// Without a callback the switch is dimmed and does nothing. UI thread only.
#pragma once

#include <QtCore/QString>

#include <functional>

class QWidget;

namespace halvoren {

class HalvorenFormRow;

// The row keeps `key` as its object name; its switch is keyed `key` + "-switch" and named by `title`.
HalvorenFormRow* taskSwitchRow(const QString& key, const QString& title, const QString& subtitle, bool value,
                               std::function<void(bool)> onChanged, QWidget* parent = nullptr);

}  // namespace halvoren
