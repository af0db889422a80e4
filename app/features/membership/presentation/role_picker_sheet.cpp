#include "app/features/membership/presentation/role_picker_sheet.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/calendar/date_wheel_picker.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/membership/application/members_list_controller.h"
#include "app/l10n/membership_strings.h"

#include "foundation/di/provider_container.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

namespace {

constexpr int kRoleTileHeight = 48;
constexpr double kRoleInset = 16;
constexpr double kRoleMark = 22;

bool isBuiltInOwnerOrGuest(const api::WorkspaceRoleResponse& role) {
  return role.system && (role.name == QStringLiteral("Owner") || role.name == QStringLiteral("Guest"));
}

// A role on one line, with a check mark at its end while marked.
class RoleTile : public TapTarget {
 public:
  RoleTile(const QString& name, bool marked, QWidget* parent)
      : TapTarget(parent), name_(name), marked_(marked) {
    setMinimumHeight(kRoleTileHeight);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(name);
  }
  bool marked() const { return marked_; }
  QSize sizeHint() const override { return {320, kRoleTileHeight}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRect(rect());
    paintInk(p, shape);
    const double markLeft = width() - kRoleInset - kRoleMark;
    if (marked_) {
      paintIcon(p, QRectF(markLeft, (height() - kRoleMark) / 2, kRoleMark, kRoleMark), Icons::check,
                kRoleMark, colors(this).accent);
    }
    drawText(p, QRectF(kRoleInset, 0, std::max(0.0, markLeft - 8 - kRoleInset), height()), name_,
             kitFont(this, TextStyles::body), kitColors(this).labelPrimary);
  }

 private:
  QString name_;
  bool marked_;
};

KitLabel* roleSectionHeader(const QString& text, QWidget* parent) {
  auto* label = new KitLabel(
      text, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  label->setContentsMargins(int(kRoleInset), 8, int(kRoleInset), 4);
  return label;
}

}  // namespace

QList<api::WorkspaceRoleResponse> additionalRoleCandidates(const QList<api::WorkspaceRoleResponse>& roles,
                                                           qint64 baseRoleId) {
  QList<api::WorkspaceRoleResponse> candidates;
  for (const api::WorkspaceRoleResponse& role : roles) {
    if (role.id == baseRoleId || isBuiltInOwnerOrGuest(role)) continue;
    candidates.append(role);
  }
  return candidates;
}

RoleSelection::RoleSelection(qint64 currentRoleId, const QList<qint64>& additionalRoleIds)
    : current_(currentRoleId),
      base_(currentRoleId),
      initial_(additionalRoleIds.cbegin(), additionalRoleIds.cend()),
      selected_(initial_) {}

void RoleSelection::selectBase(qint64 roleId) {
  base_ = roleId;
  selected_.remove(roleId);
}

void RoleSelection::toggleAdditional(qint64 roleId) {
  if (!selected_.remove(roleId)) selected_.insert(roleId);
}

std::optional<RolePickerResult> RoleSelection::result() const {
  const bool baseChanged = base_ != current_;
  const bool additionalChanged = selected_ != initial_;
  if (!baseChanged && !additionalChanged) return std::nullopt;
  RolePickerResult result;
  if (baseChanged) result.roleId = base_;
  if (additionalChanged) {
    QList<qint64> ids(selected_.cbegin(), selected_.cend());
    std::sort(ids.begin(), ids.end());
    result.additionalRoleIds = ids;
  }
  return result;
}

RolePickerView::RolePickerView(foundation::ProviderContainer& container, qint64 currentRoleId,
                               const QList<qint64>& additionalRoleIds, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      selection_(currentRoleId, additionalRoleIds),
      column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("role-picker"));
  column_->setContentsMargins(0, 0, 0, 12);
  column_->setSpacing(8);
  auto* save = new PrimaryButton(MembershipStrings::of(this).membershipSave(), this);
  save->setObjectName(QStringLiteral("role-picker-save"));
  save->setOnPressed([this] { this->save(); });
  column_->addStretch(1);
  column_->addWidget(save);
  scope_.watch(
      workspaceRolesProvider,
      [this](const foundation::AsyncValue<QList<api::WorkspaceRoleResponse>>& value) {
        if (const auto* roles = value.valueOrNull()) {
          load_ = Load::loaded;
          roles_ = *roles;
        } else {
          load_ = value.hasError() ? Load::failed : Load::loading;
        }
        rebuild();
      },
      [this](std::exception_ptr) {
        load_ = Load::failed;
        rebuild();
      });
}

void RolePickerView::rebuild() {
  if (body_) {
    body_->hide();
    body_->deleteLater();
  }
  const MembershipStrings s = MembershipStrings::of(this);
  if (load_ == Load::loading) {
    auto* spinner = new Spinner(this);
    spinner->setFixedSize(28, 28);
    body_ = spinner;
  } else if (load_ == Load::failed) {
    auto* text = new KitLabel(
        s.membershipRolesLoadFailed(), TextStyles::body,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
    text->setObjectName(QStringLiteral("role-picker-roles-failed"));
    text->setAlignment(Qt::AlignCenter);
    text->setMaxLines(3);
    body_ = text;
  } else {
    auto* list = new QWidget(this);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(roleSectionHeader(s.membershipBaseRole(), list));
    for (const api::WorkspaceRoleResponse& role : roles_) {
      auto* tile = new RoleTile(role.name, role.id == selection_.baseRoleId(), list);
      tile->setObjectName(QStringLiteral("role-tile-%1").arg(role.id));
      const qint64 id = role.id;
      tile->setOnTap([this, id] {
        selection_.selectBase(id);
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
      });
      rows->addWidget(tile);
    }
    rows->addSpacing(12);
    rows->addWidget(roleSectionHeader(s.membershipAdditionalRoles(), list));
    const QList<api::WorkspaceRoleResponse> candidates =
        additionalRoleCandidates(roles_, selection_.baseRoleId());
    if (candidates.isEmpty()) {
      auto* none = new KitLabel(
          s.membershipNoAdditionalRoles(), TextStyles::body,
          [](const QWidget* w) { return kitColors(w).labelSecondary; }, list);
      none->setObjectName(QStringLiteral("role-picker-no-additional"));
      none->setContentsMargins(int(kRoleInset), 8, int(kRoleInset), 8);
      rows->addWidget(none);
    }
    for (const api::WorkspaceRoleResponse& role : candidates) {
      auto* tile = new RoleTile(role.name, selection_.isAdditional(role.id), list);
      tile->setObjectName(QStringLiteral("additional-role-tile-%1").arg(role.id));
      const qint64 id = role.id;
      tile->setOnTap([this, id] {
        selection_.toggleAdditional(id);
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
      });
      rows->addWidget(tile);
    }
    auto* scroll = new ScrollPageArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setScrollPageWidget(scroll, list);
    scroll->setMinimumHeight(std::min(list->sizeHint().height(), 420));
    body_ = scroll;
  }
  column_->insertWidget(0, body_, 0, load_ == Load::loaded ? Qt::Alignment() : Qt::AlignHCenter);
}

void RolePickerView::save() {
  auto* route = ModalRoute::of(this);
  if (!route) return;
  if (const std::optional<RolePickerResult> result = selection_.result()) {
    route->close(std::any(*result));
  } else {
    route->close();
  }
}

QCoro::Task<std::optional<RolePickerResult>> showRolePickerSheet(QWidget* context,
                                                                 foundation::ProviderContainer& container,
                                                                 qint64 currentRoleId,
                                                                 QList<qint64> additionalRoleIds) {
  foundation::ProviderContainer* c = &container;
  const QString title = MembershipStrings::of(context).membershipRolePickerTitle();
  SheetContentBuilder content = [c, currentRoleId, additionalRoleIds](QWidget* sheet) -> QWidget* {
    return new RolePickerView(*c, currentRoleId, additionalRoleIds, sheet);
  };
  auto sheet = showHalvorenSheet<RolePickerResult>(context, std::move(content), title);
  co_return co_await std::move(sheet);
}

AcceptMembershipRange acceptMembershipRange(const std::optional<foundation::DateTime>& memberSince,
                                            const foundation::DateTime& now) {
  const foundation::DateTime local = now.toLocal();
  const foundation::DateTime latest = foundation::DateTime::local(local.year(), local.month(), local.day());
  foundation::DateTime start = memberSince ? memberSince->toLocal() : local;
  if (start.isAfter(latest)) start = latest;
  return {start, foundation::DateTime::local(1950, 1, 1), latest};
}

AcceptMembershipView::AcceptMembershipView(const AcceptMembershipRange& range, QWidget* parent)
    : QWidget(parent),
      wheel_(
          new DateWheelPicker(DateWheelPicker::Mode::date, range.start, range.earliest, range.latest, this)),
      selected_(range.start) {
  setObjectName(QStringLiteral("accept-membership"));
  const MembershipStrings s = MembershipStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(int(kRoleInset), 0, int(kRoleInset), 12);
  column->setSpacing(8);
  column->addWidget(new KitLabel(
      s.membershipMemberSince(), TextStyles::headline,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, this));
  auto* hint = new KitLabel(
      s.membershipMemberSinceHint(), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  hint->setMaxLines(4);
  column->addWidget(hint);
  wheel_->setFixedHeight(216);
  wheel_->setOnChanged([this](const foundation::DateTime& value) { selected_ = value; });
  column->addWidget(wheel_);
  auto* accept = new PrimaryButton(s.membershipActionAccept(), this);
  accept->setObjectName(QStringLiteral("accept-membership-save"));
  accept->setOnPressed([this] {
    if (auto* route = ModalRoute::of(this)) route->close(std::any(selected_));
  });
  column->addWidget(accept);
}

QCoro::Task<std::optional<foundation::DateTime>> showAcceptMembershipSheet(
    QWidget* context, std::optional<foundation::DateTime> memberSince, foundation::DateTime now) {
  const AcceptMembershipRange range = acceptMembershipRange(memberSince, now);
  const QString title = MembershipStrings::of(context).membershipAcceptTitle();
  SheetContentBuilder content = [range](QWidget* sheet) -> QWidget* {
    return new AcceptMembershipView(range, sheet);
  };
  auto sheet = showHalvorenSheet<foundation::DateTime>(context, std::move(content), title);
  co_return co_await std::move(sheet);
}

}  // namespace halvoren
