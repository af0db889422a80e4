#include "app/features/membership/presentation/membership_module_screen.h"

#include "app/core/offline/list_sync_status.h"
#include "app/core/offline/offline_subtitle.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/inputs/list_search_back_handler.h"
#include "app/core/ui/inputs/list_search_row.h"
#include "app/core/ui/inputs/list_search_top_bar.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/core/ui/toolbars/scroll_to_top_binding.h"
#include "app/core/ui/toolbars/scroll_to_top_registry_provider.h"
#include "app/features/membership/application/members_list_controller.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/membership/presentation/role_picker_sheet.h"
#include "app/l10n/membership_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QFontMetricsF>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace halvoren {

namespace {

const QString kMembershipArea = QStringLiteral("[Membership]");

constexpr double kMemberInset = 16;
constexpr double kMemberAvatar = 40;
constexpr double kMemberRowHeight = 64;
constexpr double kChipIndent = 68;
constexpr double kChipHeight = 22;
constexpr double kChipGap = 4;
constexpr double kChipPadding = 8;
constexpr double kMemberDragSlop = 6;

QString memberDisplayName(const api::WorkspaceMemberResponse& m) {
  return QStringList{m.firstName, m.lastName.value_or(QString())}.join(QLatin1Char(' ')).trimmed();
}

QColor badgeAccent(const QWidget* w, MembershipBadgeCategory category) {
  const auto c = colors(w);
  switch (category) {
    case MembershipBadgeCategory::guest:
      return c.warning;
    case MembershipBadgeCategory::member:
      return c.success;
    case MembershipBadgeCategory::staff:
      return c.accent;
  }
  return c.success;
}

// Rows of chips as they wrap in `width`: the x of each chip and the number of lines.
struct ChipLayout {
  QList<QRectF> boxes;
  int lines = 0;
};

ChipLayout layoutChips(const QStringList& chips, const QFont& font, double width) {
  ChipLayout layout;
  if (chips.isEmpty()) return layout;
  const QFontMetricsF metrics(font);
  const double available = std::max(40.0, width - kChipIndent - kMemberInset);
  double x = 0;
  double y = 0;
  layout.lines = 1;
  for (const QString& chip : chips) {
    // Rounded up: a box a fraction narrower than the text would wrap its last letter out of sight.
    const double w = std::min(available, std::ceil(metrics.horizontalAdvance(chip)) + 2 * kChipPadding);
    if (x > 0 && x + w > available) {
      x = 0;
      y += kChipHeight + kChipGap;
      ++layout.lines;
    }
    layout.boxes.append(QRectF(kChipIndent + x, y, w, kChipHeight));
    x += w + kChipGap;
  }
  return layout;
}

QCoro::Task<> editRolesOf(QPointer<MembershipModuleScreen> screen, foundation::ProviderContainer* container,
                          api::WorkspaceMemberResponse member) {
  QList<qint64> additional;
  for (const api::WorkspaceRoleResponse& role : member.additionalRoles) additional.append(role.id);
  // Each awaited call is made into a named task first: its argument temporaries end before the wait.
  auto sheet = showRolePickerSheet(screen, *container, member.role.id, additional);
  const std::optional<RolePickerResult> picked = co_await std::move(sheet);
  if (!picked || !screen) co_return;
  AppOverlay* overlay = AppOverlay::of(screen);
  const MembershipStrings s = MembershipStrings::of(screen);
  auto mutations = container->read(membershipMutationsProvider);
  auto change = mutations->changeRole(member.userId, picked->roleId, picked->additionalRoleIds);
  const std::optional<MembershipException> refused = co_await std::move(change);
  if (!refused || !screen) co_return;
  showAppToastVia(overlay, membershipFailureText(s, *refused, s.membershipRoleChangeFailed()),
                  {.kind = FeedbackKind::error, .toastKey = QStringLiteral("membership-action-failed")});
}

QCoro::Task<> acceptMember(QPointer<MembershipModuleScreen> screen, foundation::ProviderContainer* container,
                           api::WorkspaceMemberResponse member) {
  const foundation::DateTime now = container->read(foundation::clockProvider)->now();
  auto sheet = showAcceptMembershipSheet(screen, member.memberSince, now);
  const std::optional<foundation::DateTime> since = co_await std::move(sheet);
  if (!since || !screen) co_return;
  AppOverlay* overlay = AppOverlay::of(screen);
  const MembershipStrings s = MembershipStrings::of(screen);
  auto mutations = container->read(membershipMutationsProvider);
  auto change = mutations->acceptMembership(member.userId, *since);
  const std::optional<MembershipException> refused = co_await std::move(change);
  if (!refused || !screen) co_return;
  showAppToastVia(overlay, membershipFailureText(s, *refused, s.membershipStatusChangeFailed()),
                  {.kind = FeedbackKind::error, .toastKey = QStringLiteral("membership-action-failed")});
}

KitLabel* memberCentredText(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label =
      new KitLabel(text, style,
                   secondary ? KitLabel::ColorOf([](const QWidget* w) { return kitColors(w).labelSecondary; })
                             : KitLabel::ColorOf([](const QWidget* w) { return kitColors(w).labelPrimary; }),
                   parent);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setMaxLines(3);
  return label;
}

}  // namespace

QString membershipStatusLabel(const MembershipStrings& s, const QString& status) {
  api::MembershipStatus known;
  if (!api::fromWire(status, known)) return status;
  switch (known) {
    case api::MembershipStatus::ORG_ADMIN:
      return s.membershipStatusOrgAdmin();
    case api::MembershipStatus::ORG_STAFF:
      return s.membershipStatusOrgStaff();
    case api::MembershipStatus::MEMBER:
      return s.membershipStatusMember();
    case api::MembershipStatus::ATTENDEE:
      return s.membershipStatusAttendee();
    case api::MembershipStatus::PARTICIPANT:
      return s.membershipStatusParticipant();
    case api::MembershipStatus::GUEST:
      return s.membershipStatusGuest();
    case api::MembershipStatus::EXTERNAL_GUEST:
      return s.membershipStatusExternalGuest();
  }
  return status;
}

QString membershipFailureText(const MembershipStrings& s, const MembershipException& failure,
                              const QString& fallback) {
  switch (failure.reason()) {
    case MembershipErrorReason::ownerImmutable:
      return s.membershipOwnerImmutable();
    case MembershipErrorReason::permissionDenied:
      return s.membershipOwnStatus();
    case MembershipErrorReason::invalidStatus:
      return s.membershipInvalidStatus();
    case MembershipErrorReason::unauthorized:
    case MembershipErrorReason::unknown:
      break;
  }
  const std::optional<QString>& message = failure.serverMessage();
  return message && !message->trimmed().isEmpty() ? *message : fallback;
}

void SwipeGroup::opened(QWidget* row, std::function<void()> close) {
  if (open_ && open_ != row && close_) {
    auto previous = std::move(close_);
    previous();
  }
  open_ = row;
  close_ = std::move(close);
}

void SwipeGroup::closed(QWidget* row) {
  if (open_ != row) return;
  open_ = nullptr;
  close_ = nullptr;
}

MemberRow::MemberRow(const api::WorkspaceMemberResponse& member, bool showSeparator,
                     QList<MemberRowAction> actions, SwipeGroup* group, QWidget* parent)
    : QWidget(parent),
      name_(memberDisplayName(member)),
      subtitle_(member.displayTitle),
      status_(member.status),
      showSeparator_(showSeparator),
      actions_(std::move(actions)),
      group_(group),
      avatar_(new HalvorenAvatar(memberDisplayName(member), member.userId, kMemberAvatar, this)) {
  setObjectName(QStringLiteral("member-row-%1").arg(member.userId));
  setAccessibleName(name_);
  for (const api::WorkspaceRoleResponse& role : member.additionalRoles) chips_.append(role.name);
  avatar_->setAvatarUrl(member.avatarUrl);
  avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
  for (const MemberRowAction& action : actions_) {
    auto* button = new KitTextButton(this);
    button->setObjectName(action.key);
    button->setText(action.label);
    button->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).onAccent; });
    auto run = action.run;
    button->setOnTap([this, run] {
      close();
      if (run) run();
    });
    button->hide();
    actionButtons_.append(button);
  }
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int MemberRow::heightForWidth(int width) const {
  const ChipLayout chips = layoutChips(chips_, kitFont(this, TextStyles::caption), width);
  if (chips.lines == 0) return int(kMemberRowHeight);
  return int(kMemberRowHeight + chips.lines * kChipHeight + (chips.lines - 1) * kChipGap + 8);
}

QSize MemberRow::sizeHint() const { return {360, heightForWidth(360)}; }

double MemberRow::paneWidth() const { return actions_.isEmpty() ? 0 : width() / 2.0; }

void MemberRow::setOffset(double offset) {
  offset_ = std::clamp(offset, 0.0, paneWidth());
  layoutChildren();
  update();
}

void MemberRow::open() {
  if (actions_.isEmpty()) return;
  setOffset(paneWidth());
  if (group_)
    group_->opened(this, [self = QPointer<MemberRow>(this)] {
      if (self) self->close();
    });
}

void MemberRow::close() {
  setOffset(0);
  if (group_) group_->closed(this);
}

void MemberRow::resizeEvent(QResizeEvent*) {
  if (offset_ > 0) offset_ = paneWidth();
  layoutChildren();
}

void MemberRow::layoutChildren() {
  avatar_->setGeometry(int(kMemberInset - offset_), int((kMemberRowHeight - kMemberAvatar) / 2),
                       int(kMemberAvatar), int(kMemberAvatar));
  const double pane = paneWidth();
  const int count = int(actionButtons_.size());
  for (int i = 0; i < count; ++i) {
    QWidget* button = actionButtons_[i];
    const double w = pane / count;
    button->setGeometry(int(width() - offset_ + i * w), 0, int(std::ceil(w)), int(kMemberRowHeight));
    button->setVisible(offset_ > 0);
  }
}

void MemberRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(this);
  const auto k = kitColors(this);
  if (offset_ > 0) {
    const double pane = paneWidth();
    const int count = int(actionButtons_.size());
    for (int i = 0; i < count; ++i) {
      const QColor fill = actions_[i].key.contains(QStringLiteral("accept")) ? c.success : c.accent;
      p.fillRect(QRectF(width() - offset_ + i * pane / count, 0, pane / count + 1, kMemberRowHeight), fill);
    }
  }
  p.translate(-offset_, 0);
  if (showSeparator_) p.fillRect(QRectF(kChipIndent, 0, width() - kChipIndent, 0.5), c.border);

  const QString label = membershipStatusLabel(MembershipStrings::of(this), status_);
  const QFont badgeFont = kitFont(this, TextStyles::caption2Semibold);
  const double badgeWidth = std::ceil(QFontMetricsF(badgeFont).horizontalAdvance(label)) + 16;
  const QRectF badge(width() - kMemberInset - badgeWidth, (kMemberRowHeight - 22) / 2, badgeWidth, 22);
  const QColor accent = badgeAccent(this, badgeCategoryFor(status_));
  QPainterPath pill;
  pill.addRoundedRect(badge, 11, 11);
  p.fillPath(pill, withOpacity(accent, 0.12));
  drawText(p, badge.adjusted(0, 4, 0, 0), label, badgeFont, accent,
           {.alignment = Qt::AlignHCenter | Qt::AlignTop});

  const double left = kMemberInset + kMemberAvatar + 12;
  const double textWidth = std::max(0.0, badge.left() - 8 - left);
  if (subtitle_ && !subtitle_->isEmpty()) {
    drawText(p, QRectF(left, 12, textWidth, 22), name_, kitFont(this, TextStyles::body), k.labelPrimary);
    drawText(p, QRectF(left, 35, textWidth, 17), *subtitle_, kitFont(this, TextStyles::footnote),
             k.labelSecondary);
  } else {
    drawText(p, QRectF(left, (kMemberRowHeight - 22) / 2, textWidth, 22), name_,
             kitFont(this, TextStyles::body), k.labelPrimary);
  }

  const QFont chipFont = kitFont(this, TextStyles::caption);
  const ChipLayout chips = layoutChips(chips_, chipFont, width());
  for (int i = 0; i < chips.boxes.size(); ++i) {
    const QRectF box = chips.boxes[i].translated(0, kMemberRowHeight);
    QPainterPath chip;
    chip.addRoundedRect(box, kChipHeight / 2, kChipHeight / 2);
    p.fillPath(chip, c.surfaceAlt);
    drawText(p, box.adjusted(kChipPadding, 3, -kChipPadding, 0), chips_[i], chipFont, k.labelSecondary,
             {.wrap = false});
  }
}

void MemberRow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || actions_.isEmpty()) return QWidget::mousePressEvent(event);
  pressAt_ = event->position().toPoint();
  pressOffset_ = offset_;
  dragging_ = false;
}

void MemberRow::mouseMoveEvent(QMouseEvent* event) {
  if (!pressAt_) return QWidget::mouseMoveEvent(event);
  const double dx = event->position().x() - pressAt_->x();
  if (!dragging_ && std::abs(dx) < kMemberDragSlop) return;
  dragging_ = true;
  setOffset(pressOffset_ - dx);
}

void MemberRow::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressAt_) return QWidget::mouseReleaseEvent(event);
  pressAt_.reset();
  if (!dragging_) {
    // A tap on an open row closes it.
    if (offset_ > 0) close();
    return;
  }
  dragging_ = false;
  if (offset_ > paneWidth() / 2) {
    open();
  } else {
    close();
  }
}

void MemberRow::contextMenuEvent(QContextMenuEvent* event) {
  if (actions_.isEmpty() || !onSecondary_) return QWidget::contextMenuEvent(event);
  event->accept();
  onSecondary_();
}

MembershipModuleScreen::MembershipModuleScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      list_(foundation::AsyncValue<MembersListState>::loading()),
      topBar_(new HalvorenTopBar(MembershipStrings::of(this).membershipTitle(), this)),
      filterBar_(nullptr),
      scroll_(new QScrollArea(this)) {
  setObjectName(QStringLiteral("membership-module"));
  const MembershipStrings s = MembershipStrings::of(this);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* controls = new QWidget(this);
  auto* controlsColumn = new QVBoxLayout(controls);
  controlsColumn->setContentsMargins(int(kMemberInset), 0, int(kMemberInset), 8);
  controlsColumn->setSpacing(8);
  filterBar_ = new HalvorenSegmentedBar(
      {{.label = s.membershipFilterAll(), .key = QStringLiteral("members-filter-all")},
       {.label = s.membershipFilterMembers(), .key = QStringLiteral("members-filter-members")},
       {.label = s.membershipFilterGuests(), .key = QStringLiteral("members-filter-guests")}},
      0,
      [this](int index) {
        filterBar_->setSelectedIndex(index);
        const MembershipFilter filter = index == 1   ? MembershipFilter::members
                                        : index == 2 ? MembershipFilter::guests
                                                     : MembershipFilter::all;
        scope_.container().read(membersListControllerProvider.notifier())->setFilter(filter);
      },
      controls);
  filterBar_->setObjectName(QStringLiteral("members-filter"));
  filterBar_->setFixedHeight(41);
  controlsColumn->addWidget(filterBar_);
  // The search pill opens the search in the top bar; back closes it before it leaves the screen.
  auto* searchRow = new ListSearchRow(&search_, s.membershipSearchHint(), controls);
  searchRow->setObjectName(QStringLiteral("members-search"));
  controlsColumn->addWidget(searchRow);
  topBar_->setBottom(controls);
  column->addWidget(
      new ListSearchTopBar(&search_, s.membershipSearchHint(), s.membershipCancel(), topBar_, body));

  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  column->addWidget(scroll_, 1);
  // A second tap on the membership item of the rail brings the list back to its top.
  search_.setScrollController(scroll_);
  auto* back = new ListSearchBackHandler(&search_, body);
  auto* binding = new ScrollToTopBinding(scope_.read(scrollToTopRegistryProvider), scroll_,
                                         HomeScrollSlot::membership, back);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(binding);

  connect(&search_, &ListSearchController::changed, this, [this] {
    scope_.container().read(membersListControllerProvider.notifier())->search(search_.query());
  });
  scope_.watch(membersListControllerProvider, [this](const foundation::AsyncValue<MembersListState>& value) {
    list_ = value;
    render();
  });
  scope_.watch(listSyncStatusProvider(QStringLiteral("members")), [this](const SyncStatus& status) {
    const MembersListState* state = list_.valueOrNull();
    topBar_->setSubtitle(offlineSubtitle(this, status, std::nullopt, state && !state->members.isEmpty()));
  });
  scope_.watch(canManageMemberRoleProvider, [this](bool can) {
    if (can == canEdit_) return;
    canEdit_ = can;
    render();
  });
  scope_.watch(canChangeMembershipStatusProvider, [this](bool can) {
    if (can == canAccept_) return;
    canAccept_ = can;
    render();
  });
}

MembershipModuleScreen::~MembershipModuleScreen() = default;

QList<MemberRow*> MembershipModuleScreen::rows() const {
  return body_ ? body_->findChildren<MemberRow*>(Qt::FindDirectChildrenOnly) : QList<MemberRow*>{};
}

QList<MemberRowAction> MembershipModuleScreen::actionsFor(const api::WorkspaceMemberResponse& member) {
  const MembershipStrings s = MembershipStrings::of(this);
  QList<MemberRowAction> actions;
  if (canAccept_) {
    actions.append({QStringLiteral("member-action-accept-%1").arg(member.userId), s.membershipActionAccept(),
                    [this, member] { accept(member); }});
  }
  if (canEdit_) {
    actions.append({QStringLiteral("member-action-edit-%1").arg(member.userId), s.membershipActionEdit(),
                    [this, member] { editRoles(member); }});
  }
  return actions;
}

void MembershipModuleScreen::render() {
  const int scrolled = scroll_->verticalScrollBar() ? scroll_->verticalScrollBar()->value() : 0;
  QWidget* next = buildBody();
  if (body_) body_->deleteLater();
  body_ = next;
  scroll_->setWidget(body_);
  if (scroll_->verticalScrollBar()) scroll_->verticalScrollBar()->setValue(scrolled);
}

QWidget* MembershipModuleScreen::buildBody() {
  const MembershipStrings s = MembershipStrings::of(this);
  auto* body = new QWidget;
  auto* rows = new QVBoxLayout(body);
  rows->setContentsMargins(0, 8, 0, 16);
  rows->setSpacing(0);
  const MembersListState* state = list_.valueOrNull();
  if (!state && !list_.hasError()) {
    auto* spinner = new Spinner(body);
    spinner->setObjectName(QStringLiteral("members-loading"));
    spinner->setFixedSize(28, 28);
    rows->addSpacing(28);
    rows->addWidget(spinner, 0, Qt::AlignHCenter);
  } else if (!state) {
    auto* error = new QWidget(body);
    error->setObjectName(QStringLiteral("members-error"));
    auto* errorColumn = new QVBoxLayout(error);
    errorColumn->setSpacing(8);
    errorColumn->addWidget(
        memberCentredText(s.membershipLoadFailedTitle(), TextStyles::headline, false, error));
    errorColumn->addWidget(memberCentredText(s.membershipLoadFailedText(), TextStyles::callout, true, error));
    auto* retry = new KitTextButton(error);
    retry->setObjectName(QStringLiteral("members-retry"));
    retry->setText(s.membershipRetry());
    retry->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
    foundation::ProviderContainer* container = &scope_.container();
    retry->setOnTap([container] {
      foundation::spawn(container->read(membersListControllerProvider.notifier())->refresh(),
                        kMembershipArea);
    });
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    rows->addSpacing(48);
    rows->addWidget(error);
  } else if (state->members.isEmpty()) {
    const bool searching = !state->query.trimmed().isEmpty();
    auto* empty = new QWidget(body);
    empty->setObjectName(QStringLiteral("members-empty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setSpacing(8);
    emptyColumn->addWidget(
        memberCentredText(searching ? s.membershipNothingFoundTitle() : s.membershipEmptyTitle(),
                          TextStyles::headline, false, empty));
    emptyColumn->addWidget(
        memberCentredText(searching ? s.membershipNothingFoundText() : s.membershipEmptyText(),
                          TextStyles::callout, true, empty));
    rows->addSpacing(48);
    rows->addWidget(empty);
  } else {
    bool first = true;
    for (const api::WorkspaceMemberResponse& member : state->members) {
      auto* row = new MemberRow(member, !first, actionsFor(member), &group_, body);
      row->setOnSecondaryClick([this, row] { showActionSheet(row); });
      rows->addWidget(row);
      first = false;
    }
  }
  rows->addStretch(1);
  return body;
}

void MembershipModuleScreen::editRoles(const api::WorkspaceMemberResponse& member) {
  foundation::spawn(editRolesOf(QPointer<MembershipModuleScreen>(this), &scope_.container(), member),
                    kMembershipArea);
}

void MembershipModuleScreen::accept(const api::WorkspaceMemberResponse& member) {
  foundation::spawn(acceptMember(QPointer<MembershipModuleScreen>(this), &scope_.container(), member),
                    kMembershipArea);
}

void MembershipModuleScreen::showActionSheet(MemberRow* row) {
  const QList<MemberRowAction> actions = row->actions();
  const QString cancel = MembershipStrings::of(this).membershipCancel();
  QPointer<MembershipModuleScreen> self(this);
  const auto choose = [actions, cancel](QWidget* sheet) -> QWidget* {
    auto* list = new QWidget(sheet);
    list->setObjectName(QStringLiteral("member-action-sheet"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(int(kMemberInset), 0, int(kMemberInset), 12);
    for (int i = 0; i < actions.size(); ++i) {
      auto* button = new KitTextButton(list);
      button->setObjectName(actions[i].key + QStringLiteral("-sheet"));
      button->setText(actions[i].label);
      button->setStyle(TextStyles::body, [](const QWidget* w) { return colors(w).accent; });
      button->setOnTap([list, i] { closeHalvorenSheet(list, i); });
      column->addWidget(button);
    }
    auto* dismiss = new KitTextButton(list);
    dismiss->setObjectName(QStringLiteral("member-action-sheet-cancel"));
    dismiss->setText(cancel);
    dismiss->setStyle(TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; });
    dismiss->setOnTap([list] {
      if (auto* route = ModalRoute::of(list)) route->close();
    });
    column->addWidget(dismiss);
    return list;
  };
  const QString title = row->displayName();
  foundation::spawn(
      [self, choose, title, actions]() -> QCoro::Task<> {
        auto sheet = showHalvorenSheet<int>(self, choose, title);
        const std::optional<int> picked = co_await std::move(sheet);
        if (!picked || !self || *picked < 0 || *picked >= actions.size()) co_return;
        if (actions[*picked].run) actions[*picked].run();
      },
      kMembershipArea);
}

}  // namespace halvoren
