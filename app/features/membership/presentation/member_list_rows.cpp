#include "app/features/membership/presentation/member_list_rows.h"

#include "app/core/people/contact_detail_line.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/list/contact_row.h"
#include "app/core/ui/list/list_swipe.h"
#include "app/features/membership/domain/member_contact_adapter.h"
#include "app/features/membership/domain/membership_status.h"
#include "app/l10n/membership_strings.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace halvoren {

namespace {

constexpr double kChipIndent = ContactRow::kTextLeft;
constexpr double kChipHeight = 22;
constexpr double kChipGap = 4;
constexpr double kChipPadding = 8;
constexpr double kChipsBelow = 8;
constexpr double kBadgeHeight = 22;
constexpr double kBadgePadding = 8;
constexpr double kBadgeGap = 8;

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

// The chips as they wrap in a row of `width`: their boxes below the contact row and the number of lines.
struct ChipLayout {
  QList<QRectF> boxes;
  int lines = 0;
};

ChipLayout layoutChips(const QList<api::WorkspaceRoleResponse>& roles, const QFont& font, double width) {
  ChipLayout layout;
  if (roles.isEmpty()) return layout;
  const QFontMetricsF metrics(font);
  const double available = std::max(40.0, width - kChipIndent - ContactRow::kTrailingPad);
  double x = 0;
  double y = 0;
  layout.lines = 1;
  for (const api::WorkspaceRoleResponse& role : roles) {
    // Rounded up: a box a fraction narrower than the text would wrap its last letter out of sight.
    const double w = std::min(available, std::ceil(metrics.horizontalAdvance(role.name)) + 2 * kChipPadding);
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

double chipsHeight(const ChipLayout& chips) {
  if (chips.lines == 0) return 0;
  return chips.lines * kChipHeight + (chips.lines - 1) * kChipGap + kChipsBelow;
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

MemberListRows::MemberListRows(QObject* parent)
    : ListRowModel(parent), pictures_(ContactRow::kThumbSize, [this] { emit repaintRequested(); }) {}

QString MemberListRows::acceptKeyOf(qint64 userId) {
  return QStringLiteral("member-action-accept-") + QString::number(userId);
}

QString MemberListRows::editKeyOf(qint64 userId) {
  return QStringLiteral("member-action-edit-") + QString::number(userId);
}

bool MemberListRows::setMembers(QList<api::WorkspaceMemberResponse> members) {
  bool sameOrder = members.size() == members_.size();
  for (int i = 0; sameOrder && i < members.size(); ++i) sameOrder = members[i].userId == members_[i].userId;
  QHash<qint64, quint64> versions;
  versions.reserve(members.size());
  int firstChanged = -1;
  int lastChanged = -1;
  for (int i = 0; i < members.size(); ++i) {
    const qint64 id = members[i].userId;
    const auto before = indexById_.constFind(id);
    const bool same = before != indexById_.cend() && members_[*before] == members[i];
    versions.insert(id, same ? versions_.value(id) : nextVersion_++);
    if (!same) {
      if (firstChanged < 0) firstChanged = i;
      lastChanged = i;
    }
  }
  members_ = std::move(members);
  versions_ = std::move(versions);
  indexById_.clear();
  indexById_.reserve(members_.size());
  for (int i = 0; i < members_.size(); ++i) indexById_.insert(members_[i].userId, i);
  if (!sameOrder) {
    emit modelReset();
    return true;
  }
  if (firstChanged < 0) return false;
  emit rowsChanged(firstChanged, lastChanged - firstChanged + 1);
  return true;
}

void MemberListRows::setActions(Actions actions) {
  if (actions == actions_) return;
  actions_ = actions;
  emit repaintRequested();
}

void MemberListRows::setSwipe(ListSwipe* swipe) { swipe_ = swipe; }

void MemberListRows::setFocusKey(const QString& key) {
  if (focusKey_ == key) return;
  focusKey_ = key;
  emit repaintRequested();
}

const api::WorkspaceMemberResponse* MemberListRows::memberOfKey(const QString& key) const {
  const auto index = indexOfKey(key);
  return index ? &members_[*index] : nullptr;
}

std::optional<int> MemberListRows::indexOfKey(const QString& key) const {
  if (!key.startsWith(QStringLiteral("member-row-"))) return std::nullopt;
  bool ok = false;
  const qint64 id = key.mid(11).toLongLong(&ok);
  const auto it = indexById_.constFind(id);
  if (!ok || it == indexById_.cend()) return std::nullopt;
  return *it;
}

QStringList MemberListRows::actionKeysOf(const QString& key) const {
  const api::WorkspaceMemberResponse* member = memberOfKey(key);
  if (!member) return {};
  QStringList keys;
  if (actions_.accept) keys << acceptKeyOf(member->userId);
  if (actions_.edit) keys << editKeyOf(member->userId);
  return keys;
}

double MemberListRows::paneWidth(const QString& key, double rowWidth) const {
  return memberOfKey(key) && (actions_.accept || actions_.edit) ? rowWidth / 2 : 0;
}

quint64 MemberListRows::rowVersion(int index) const { return versions_.value(members_[index].userId); }

double MemberListRows::estimatedHeight(int index) const {
  return ContactRow::kHeight + (members_[index].additionalRoles.isEmpty() ? 0 : kChipHeight + kChipsBelow);
}

double MemberListRows::measure(int index, double width, const QWidget* view) const {
  const auto& roles = members_[index].additionalRoles;
  if (roles.isEmpty()) return ContactRow::kHeight;
  return ContactRow::kHeight + chipsHeight(layoutChips(roles, kitFont(view, TextStyles::caption), width));
}

QString MemberListRows::hitTest(int index, QPointF pos, double width, const QWidget*) const {
  const double offset = swipe_ ? swipe_->offsetOf(rowKey(index)) : 0;
  if (offset <= 0 || pos.x() < width - offset) return {};
  const QStringList keys = actionKeysOf(rowKey(index));
  if (keys.isEmpty()) return {};
  const double each = offset / keys.size();
  const int which = std::clamp(int((pos.x() - (width - offset)) / each), 0, int(keys.size()) - 1);
  return keys[which];
}

void MemberListRows::paintActions(QPainter& p, const QRectF& box, int index, double offset,
                                  const QWidget* view) const {
  const QStringList keys = actionKeysOf(rowKey(index));
  if (keys.isEmpty()) return;
  const auto c = colors(view);
  const MembershipStrings s = MembershipStrings::of(view);
  const QFont font = kitFont(view, TextStyles::calloutSemibold);
  const double each = offset / keys.size();
  for (int i = 0; i < keys.size(); ++i) {
    const bool accept = keys[i].startsWith(QStringLiteral("member-action-accept-"));
    const QRectF pane(box.right() - offset + i * each, box.top(), each + (i + 1 < keys.size() ? 1 : 0),
                      box.height());
    p.fillRect(pane, accept ? c.success : c.accent);
    drawText(p, pane.adjusted(4, 0, -4, 0), accept ? s.membershipActionAccept() : s.membershipActionEdit(),
             font, c.onAccent, {.maxLines = 2, .alignment = Qt::AlignCenter});
  }
}

QString MemberListRows::accessibleText(int index, double, const QWidget* view) const {
  const api::WorkspaceMemberResponse& member = members_[index];
  const Contact person = MemberContactAdapter::toContact(member);
  QStringList parts{person.shownName(), contactDetailLine(person).value_or(QString()),
                    membershipStatusLabel(MembershipStrings::of(view), member.status)};
  for (const api::WorkspaceRoleResponse& role : member.additionalRoles) parts.append(role.name);
  return spokenRow(parts);
}

void MemberListRows::paint(int index, QPainter& p, const ListRowPaint& row) const {
  const QWidget* view = row.view;
  const api::WorkspaceMemberResponse& member = members_[index];
  const QString key = rowKey(index);
  const QRectF box = row.rect;
  const auto c = colors(view);
  const auto k = kitColors(view);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double offset = swipe_ ? std::min(swipe_->offsetOf(key), box.width()) : 0;
  if (offset > 0) paintActions(p, box, index, offset, view);
  p.setClipRect(QRectF(box.left(), box.top(), box.width() - offset, box.height()));
  p.translate(-offset, 0);

  const QString label = membershipStatusLabel(MembershipStrings::of(view), member.status);
  const QFont badgeFont = kitFont(view, TextStyles::caption2Semibold);
  const double badgeWidth = std::ceil(QFontMetricsF(badgeFont).horizontalAdvance(label)) + 2 * kBadgePadding;
  const QRectF contact(box.left(), box.top(), box.width(), ContactRow::kHeight);
  const Contact person = MemberContactAdapter::toContact(member);
  const ContactRowFace face{.name = person.shownName(),
                            .initials = person.initials(),
                            .seed = person.accent(),
                            .detail = contactDetailLine(person),
                            .avatarUrl = person.avatarUrl};
  ContactRow::paint(p, contact, face,
                    {.separator = showsSeparator(index), .trailingWidth = badgeWidth + kBadgeGap}, pictures_,
                    view);

  const QRectF badge(contact.right() - ContactRow::kTrailingPad - badgeWidth,
                     contact.top() + (contact.height() - kBadgeHeight) / 2, badgeWidth, kBadgeHeight);
  const QColor accent = badgeAccent(view, badgeCategoryFor(member.status));
  QPainterPath pill;
  pill.addRoundedRect(badge, kBadgeHeight / 2, kBadgeHeight / 2);
  p.fillPath(pill, withOpacity(accent, 0.12));
  drawText(p, badge, label, badgeFont, accent, {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});

  const QFont chipFont = kitFont(view, TextStyles::caption);
  const ChipLayout chips = layoutChips(member.additionalRoles, chipFont, box.width());
  for (int i = 0; i < chips.boxes.size(); ++i) {
    const QRectF chip = chips.boxes[i].translated(box.left(), contact.bottom());
    QPainterPath shape;
    shape.addRoundedRect(chip, kChipHeight / 2, kChipHeight / 2);
    p.fillPath(shape, c.surfaceAlt);
    drawText(p, chip.adjusted(kChipPadding, 0, -kChipPadding, 0), member.additionalRoles[i].name, chipFont,
             k.labelSecondary, {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  }
  p.restore();
}

}  // namespace halvoren
