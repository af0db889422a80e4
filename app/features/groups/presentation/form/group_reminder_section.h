// GroupReminderSection: the leaders' attendance reminder on the edit form: a card with the switch "Remind me
// to mark" and, while the reminder is on, the "When to remind" row with the slot; under it a note that asks
// for a schedule first, warns that the slot is too early, or says what the leaders get.
//
//   auto* section = new GroupReminderSection(this);
//   section->setOnToggle([c](bool on) { c->setReminderEnabled(on); });
//   section->setOnPickSlot([this] { pickSlot(); });
//   section->setState(state);
//
// The reminder can be turned on only with attendance tracking on and a complete schedule; until then the
// switch shows off whatever is stored and ignores taps. Keys: "group-form-reminder-section",
// "group-form-reminder-enabled" (its switch "group-form-reminder-enabled-switch"), "group-form-reminder-when"
// (its value "group-form-reminder-when-value"), "group-form-reminder-helper". UI thread only.
#pragma once

#include "app/features/groups/application/group_form_state.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class KitLabel;

class GroupReminderSection : public QWidget {
  Q_OBJECT

 public:
  explicit GroupReminderSection(QWidget* parent = nullptr);

  void setOnToggle(std::function<void(bool)> onToggle) { onToggle_ = std::move(onToggle); }
  void setOnPickSlot(std::function<void()> onPickSlot) { onPickSlot_ = std::move(onPickSlot); }
  void setState(const GroupFormState& state);

  // Attendance tracking on and a complete schedule.
  static bool canEnable(const GroupFormState& state);
  // The reminder is on, could be, and its slot lies too early or is incomplete.
  static bool showsInvalidSlot(const GroupFormState& state);

 private:
  struct View {
    bool canEnable = false;
    bool on = false;
    bool invalid = false;
    QString slotLabel;
    bool operator==(const View&) const = default;
  };
  View viewOf(const GroupFormState& state) const;
  void rebuild(const View& view);

  std::function<void(bool)> onToggle_;
  std::function<void()> onPickSlot_;
  std::optional<View> shown_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* card_ = nullptr;
  KitLabel* helper_ = nullptr;
};

}  // namespace halvoren
