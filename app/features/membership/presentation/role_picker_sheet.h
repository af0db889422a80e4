// The two sheets a leader opens from a member row: the role picker (the base role and the additional roles)
// and the acceptance sheet (the date from which the person is a member). Each only returns what was chosen;
// the caller sends it.
//
//   std::optional<RolePickerResult> r = co_await showRolePickerSheet(this, container, member.role.id, extra);
//   std::optional<foundation::DateTime> since = co_await showAcceptMembershipSheet(this, member.memberSince, now);
//
// The role picker returns nothing when the sheet is dismissed or nothing changed; it never offers a
// built-in "Owner" or "Guest" role, nor the base role, as an additional role. The acceptance sheet offers
// dates from 1 January 1950 to today. Keys: "role-tile-<id>" (base), "additional-role-tile-<id>",
// "role-picker-save", "role-picker-roles-failed", "role-picker-no-additional", "accept-membership-save".
// UI thread only; the container must outlive the sheet.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/time/date_time.h"
#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

class DateWheelPicker;

struct RolePickerResult {
  // The new base role; none when it is unchanged.
  std::optional<qint64> roleId;
  // The complete new set of additional roles; none when unchanged.
  std::optional<QList<qint64>> additionalRoleIds;
  bool operator==(const RolePickerResult&) const = default;
};

// The roles that may be added to a member whose base role is `baseRoleId`, in the server's order.
QList<api::WorkspaceRoleResponse> additionalRoleCandidates(const QList<api::WorkspaceRoleResponse>& roles,
                                                           qint64 baseRoleId);

// What the user has chosen in the picker so far.
class RoleSelection {
 public:
  RoleSelection(qint64 currentRoleId, const QList<qint64>& additionalRoleIds);

  qint64 baseRoleId() const { return base_; }
  bool isAdditional(qint64 roleId) const { return selected_.contains(roleId); }
  // A role chosen as base is no longer an additional one.
  void selectBase(qint64 roleId);
  void toggleAdditional(qint64 roleId);
  // None when nothing differs from what the picker opened with.
  std::optional<RolePickerResult> result() const;

 private:
  qint64 current_;
  qint64 base_;
  QSet<qint64> initial_;
  QSet<qint64> selected_;
};

class RolePickerView : public QWidget {
  Q_OBJECT

 public:
  RolePickerView(foundation::ProviderContainer& container, qint64 currentRoleId,
                 const QList<qint64>& additionalRoleIds, QWidget* parent = nullptr);

  const RoleSelection& selection() const { return selection_; }

 private:
  void rebuild();
  void save();

  foundation::ConsumerScope scope_;
  RoleSelection selection_;
  enum class Load { loading, failed, loaded } load_ = Load::loading;
  QList<api::WorkspaceRoleResponse> roles_;
  QWidget* body_ = nullptr;
  QVBoxLayout* column_;
};

QCoro::Task<std::optional<RolePickerResult>> showRolePickerSheet(QWidget* context,
                                                                 foundation::ProviderContainer& container,
                                                                 qint64 currentRoleId,
                                                                 QList<qint64> additionalRoleIds);

// Where the acceptance sheet's wheel starts: the member's date, or now when it has none, but never after
// today's local midnight (`latest`).
struct AcceptMembershipRange {
  foundation::DateTime start;
  foundation::DateTime earliest;
  foundation::DateTime latest;
};
AcceptMembershipRange acceptMembershipRange(const std::optional<foundation::DateTime>& memberSince,
                                            const foundation::DateTime& now);

class AcceptMembershipView : public QWidget {
  Q_OBJECT

 public:
  AcceptMembershipView(const AcceptMembershipRange& range, QWidget* parent = nullptr);

  DateWheelPicker* wheel() const { return wheel_; }
  const foundation::DateTime& selected() const { return selected_; }

 private:
  DateWheelPicker* wheel_;
  foundation::DateTime selected_;
};

QCoro::Task<std::optional<foundation::DateTime>> showAcceptMembershipSheet(
    QWidget* context, std::optional<foundation::DateTime> memberSince, foundation::DateTime now);

}  // namespace halvoren
