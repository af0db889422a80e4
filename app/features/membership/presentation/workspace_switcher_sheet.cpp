#include "app/features/membership/presentation/workspace_switcher_sheet.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/arrow_key_row.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/membership/application/workspace_switch_controller.h"
#include "app/features/membership/presentation/workspace_labels.h"
#include "app/features/onboarding/application/create_space_links.h"
#include "app/l10n/workspaces_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace halvoren {
namespace {

const QString kSwitcherArea = QStringLiteral("[WorkspaceSwitcher]");

constexpr int kRowHeight = 64;
constexpr double kRowInset = 16;
constexpr double kAvatarSize = 40;
constexpr double kMarkBox = 24;
constexpr double kSpinnerSize = 20;
constexpr double kGap = 8;
constexpr TextStyle kUnreadStyle{13, QFont::DemiBold};
constexpr double kUnreadMinWidth = 20;
constexpr double kUnreadPadH = 6;
constexpr double kUnreadPadV = 2;
constexpr double kCreateGlyph = 20;
constexpr double kCreateTintOpacity = 0.12;

// The hairline between the workspaces and the create row.
class SwitcherDivider : public QWidget {
 public:
  explicit SwitcherDivider(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("workspace-switcher-divider"));
    setFixedHeight(1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), kitColors(this).separator);
  }
};

QCoro::Task<> switchFromSheet(QPointer<WorkspaceSwitcherView> view, foundation::ProviderContainer* container,
                              qint64 workspaceId) {
  AppOverlay* overlay = AppOverlay::of(view);
  const QString failed = WorkspacesStrings::of(view).workspaceSwitchFailed();
  auto controller = container->read(workspaceSwitchControllerProvider.notifier());
  const bool ok = co_await controller->switchTo(workspaceId);
  // Closed by the user meanwhile: the switch has done its part and nothing is shown.
  if (!view) co_return;
  if (ok) {
    closeHalvorenSheet(view.data(), true);
  } else {
    showAppToastVia(overlay, failed,
                    {.kind = FeedbackKind::error, .toastKey = QStringLiteral("workspace-switch-failed")});
  }
}

}  // namespace

void showWorkspaceSwitcherSheet(QWidget* context, foundation::ProviderContainer& container) {
  foundation::ProviderContainer* c = &container;
  openHalvorenSheet(
      context, [c](QWidget* sheet) -> QWidget* { return new WorkspaceSwitcherView(*c, sheet); },
      WorkspacesStrings::of(context).workspaceSwitcherTitle());
}

WorkspaceSwitcherRow::WorkspaceSwitcherRow(const api::WorkspaceListItemResponse& workspace,
                                           const QString& subtitle, QWidget* parent)
    : ToggleTarget(ToggleKind::radio, parent),
      name_(workspace.name),
      subtitle_(subtitle),
      avatar_(new HalvorenAvatar(workspace.name, workspace.id, kAvatarSize, this)),
      spinner_(new Spinner(this)) {
  avatar_->setAvatarUrl(workspace.avatarUrl);
  avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
  spinner_->setStyle(kitColors(this).labelSecondary, 2);
  spinner_->hide();
  setMinimumHeight(kRowHeight);
  setObjectName(QStringLiteral("workspace-switcher-row-%1").arg(workspace.id));
  syncAccessibleName();
}

void WorkspaceSwitcherRow::syncAccessibleName() {
  // The row paints its texts itself: it is read as it shows them, the name, the line and the unread count.
  QStringList parts{name_};
  if (!subtitle_.trimmed().isEmpty()) parts.append(subtitle_);
  if (!unreadText_.isEmpty()) parts.append(unreadText_);
  setAccessibleName(parts.join(QStringLiteral(", ")));
}

void WorkspaceSwitcherRow::setState(bool active, bool busy) {
  setChecked(active);
  busy_ = busy && !active;
  spinner_->setVisible(busy_);
  // The active row stays enabled: a disabled one was never a Tab stop, and the chosen space was not heard.
  setEnabled(!busy_);
  setCursor(isEnabled() && !active ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

void WorkspaceSwitcherRow::setUnread(qint64 count) {
  const qint64 next = std::max<qint64>(0, count);
  if (next == unread_) return;
  unread_ = next;
  unreadText_ = unread_ > 0 ? QString::number(unread_) : QString();
  unreadWidth_ =
      unread_ > 0 ? std::max(kUnreadMinWidth,
                             std::ceil(textWidth(unreadText_, kitFont(this, kUnreadStyle))) + 2 * kUnreadPadH)
                  : 0;
  syncAccessibleName();
  update();
}

QSize WorkspaceSwitcherRow::sizeHint() const { return {360, kRowHeight}; }

void WorkspaceSwitcherRow::resizeEvent(QResizeEvent*) {
  avatar_->setGeometry(int(kRowInset), int((height() - kAvatarSize) / 2), int(kAvatarSize), int(kAvatarSize));
  spinner_->setGeometry(int(width() - kRowInset - kMarkBox + (kMarkBox - kSpinnerSize) / 2),
                        int((height() - kSpinnerSize) / 2), int(kSpinnerSize), int(kSpinnerSize));
}

void WorkspaceSwitcherRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(this);
  const auto k = kitColors(this);
  QPainterPath shape;
  shape.addRect(rect());
  if (isEnabled()) paintInk(p, shape);

  const double markLeft = width() - kRowInset - kMarkBox;
  if (isChecked()) {
    paintIcon(p, QRectF(markLeft, (height() - kMarkBox) / 2, kMarkBox, kMarkBox), Icons::check, kMarkBox,
              c.accent);
  }
  double textRight = markLeft - kGap;
  if (unread_ > 0) {
    const QFont font = kitFont(this, kUnreadStyle);
    const double pillHeight = std::ceil(QFontMetricsF(font).height()) + 2 * kUnreadPadV;
    const QRectF pill(textRight - unreadWidth_, (height() - pillHeight) / 2, unreadWidth_, pillHeight);
    p.fillPath(pillPath(pill), c.accent);
    drawText(p, pill, unreadText_, font, k.onColor,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
    textRight = pill.left() - kGap;
  }
  const double left = kRowInset + kAvatarSize + 10;
  const double textWidthMax = std::max(0.0, textRight - left);
  const QFont nameFont = kitFont(this, TextStyles::body);
  const QFont subFont = kitFont(this, TextStyles::footnote);
  const double top = (height() - 22 - 2 - 17) / 2;
  drawText(p, QRectF(left, top, textWidthMax, 22), name_, nameFont, isChecked() ? c.accent : k.labelPrimary);
  drawText(p, QRectF(left, top + 24, textWidthMax, 17), subtitle_, subFont, k.labelSecondary);
}

WorkspaceSwitcherCreateRow::WorkspaceSwitcherCreateRow(QWidget* parent)
    : TapTarget(parent), label_(WorkspacesStrings::of(parent).workspaceSwitcherCreate()) {
  setObjectName(QStringLiteral("workspace-switcher-create"));
  setMinimumHeight(kRowHeight);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(label_);
}

QSize WorkspaceSwitcherCreateRow::sizeHint() const { return {360, kRowHeight}; }

void WorkspaceSwitcherCreateRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor accent = colors(this).accent;
  QPainterPath shape;
  shape.addRect(rect());
  paintInk(p, shape);
  const QRectF circle(kRowInset, (height() - kAvatarSize) / 2, kAvatarSize, kAvatarSize);
  QColor tint = accent;
  tint.setAlphaF(kCreateTintOpacity);
  QPainterPath round;
  round.addEllipse(circle);
  p.fillPath(round, tint);
  paintIcon(p, circle, Icons::plus, kCreateGlyph, accent);
  const double left = circle.right() + 10;
  drawText(p, QRectF(left, 0, std::max(0.0, width() - kRowInset - left), height()), label_,
           kitFont(this, TextStyles::body), accent,
           {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
}

WorkspaceSwitcherView::WorkspaceSwitcherView(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this), rows_(new QVBoxLayout) {
  setObjectName(QStringLiteral("workspace-switcher"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 12);
  column->setSpacing(0);
  auto* subtitle = new QLabel(WorkspacesStrings::of(this).workspaceSwitcherSubtitle(), this);
  subtitle->setFont(kitFont(this, TextStyles::footnote));
  subtitle->setContentsMargins(int(kRowInset), 0, int(kRowInset), 0);
  QPalette tone = subtitle->palette();
  tone.setColor(QPalette::WindowText, kitColors(this).labelSecondary);
  subtitle->setPalette(tone);
  column->addWidget(subtitle);
  column->addSpacing(kGap);
  auto* spaces = new QWidget(this);
  spaces->setObjectName(QStringLiteral("workspace-switcher-rows"));
  spaces->setLayout(rows_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  column->addWidget(spaces);
  keys_ = new ArrowKeyRow(spaces, Qt::Vertical);
  column->addWidget(new SwitcherDivider(this));
  auto* create = new WorkspaceSwitcherCreateRow(this);
  create->setOnTap([this] { openCreateSpace(); });
  column->addWidget(create);

  scope_.watch(myWorkspacesProvider, [this](const foundation::AsyncValue<WorkspaceList>& value) {
    const WorkspaceList* list = value.valueOrNull();
    const WorkspaceList next = list ? *list : WorkspaceList();
    if (next == workspaces_ && !rowWidgets_.isEmpty()) return;
    workspaces_ = next;
    rebuild();
  });
  scope_.watch(activeWorkspaceIdProvider, [this](const std::optional<qint64>& id) {
    active_ = id;
    restate();
  });
  scope_.watch(workspaceUnreadCountsProvider, [this](const std::optional<WorkspaceUnreadCounts>& counts) {
    unread_ = counts;
    restate();
  });
  scope_.watch(workspaceSwitchControllerProvider, [this](const WorkspaceSwitchState& state) {
    switching_ = state.phase == WorkspaceSwitchPhase::loading;
    restate();
  });
}

void WorkspaceSwitcherView::rebuild() {
  for (WorkspaceSwitcherRow* row : rowWidgets_) {
    row->hide();
    row->deleteLater();
  }
  rowWidgets_.clear();
  rowIds_.clear();
  const WorkspacesStrings s = WorkspacesStrings::of(this);
  for (const api::WorkspaceListItemResponse& w : workspaces_) {
    auto* row = new WorkspaceSwitcherRow(
        w, workspaceKindLabel(s, w) + QStringLiteral(" · ") + workspaceRoleLabel(s, w.role), this);
    const qint64 id = w.id;
    row->setOnTap([this, id] { pick(id); });
    rows_->addWidget(row);
    row->show();
    rowWidgets_.append(row);
    rowIds_.append(id);
  }
  restate();
}

void WorkspaceSwitcherView::restate() {
  WorkspaceSwitcherRow* stop = nullptr;
  for (int i = 0; i < rowWidgets_.size(); ++i) {
    WorkspaceSwitcherRow* row = rowWidgets_[i];
    row->setState(rowIds_[i] == active_, switching_);
    row->setUnread(unread_ ? unread_->value(rowIds_[i], 0) : 0);
    if (row->hasFocus() || (!stop && rowIds_[i] == active_)) stop = row;
  }
  // The one Tab stop: the row the keyboard is on, else the active space.
  if (!stop && !rowWidgets_.isEmpty()) stop = rowWidgets_.first();
  if (stop) keys_->setTabStop(stop);
}

void WorkspaceSwitcherView::openCreateSpace() {
  const CreateSpaceLinks links = scope_.read(createSpaceLinksProvider);
  scope_.read(deepLinkExternalLinksProvider)->openWebPage(links.signupWizard);
}

void WorkspaceSwitcherView::pick(qint64 workspaceId) {
  if (switching_ || active_ == workspaceId) return;
  foundation::spawn(switchFromSheet(QPointer<WorkspaceSwitcherView>(this), &scope_.container(), workspaceId),
                    kSwitcherArea);
}

}  // namespace halvoren
