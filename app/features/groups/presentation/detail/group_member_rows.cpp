#include "app/features/groups/presentation/detail/group_member_rows.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/list/contact_row.h"
#include "app/features/groups/presentation/detail/group_detail_glyphs.h"
#include "app/features/groups/presentation/detail/group_detail_rules.h"
#include "app/features/membership/domain/member_contact_adapter.h"
#include "app/l10n/groups_detail_strings.h"

#include "halvoren_api/model/workspaces_models.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr double kRemoveBox = 44;
constexpr double kRemoveGlyph = 20;

// The member as the contact the row draws: its names, handle and picture.
Contact groupMemberContact(const GroupMember& member) {
  api::WorkspaceMemberResponse person;
  person.userId = member.userId;
  person.firstName = member.firstName.value_or(QString());
  person.lastName = member.lastName;
  person.username = member.username;
  person.avatarUrl = member.avatarUrl;
  person.status = member.membershipStatus.value_or(QString());
  return MemberContactAdapter::toContact(person);
}

QRectF removeBoxOf(double width) {
  return QRectF(width - ContactRow::kTrailingPad / 2 - kRemoveBox, (ContactRow::kHeight - kRemoveBox) / 2,
                kRemoveBox, kRemoveBox);
}

}  // namespace

GroupMemberRows::GroupMemberRows(QObject* parent)
    : ListRowModel(parent), pictures_(ContactRow::kThumbSize, [this] { emit repaintRequested(); }) {}

void GroupMemberRows::setMembers(QList<GroupMember> members, bool viewerMayManage) {
  if (members == members_ && viewerMayManage == viewerMayManage_) return;
  members_ = std::move(members);
  viewerMayManage_ = viewerMayManage;
  ++version_;
  indexById_.clear();
  for (int i = 0; i < members_.size(); ++i) indexById_.insert(members_[i].userId, i);
  emit modelReset();
}

const GroupMember* GroupMemberRows::memberOfKey(const QString& key) const {
  const std::optional<int> index = indexOfKey(key);
  return index ? &members_[*index] : nullptr;
}

bool GroupMemberRows::removable(const GroupMember& member) const {
  return groupMemberRemovable(viewerMayManage_, member);
}

std::optional<int> GroupMemberRows::indexOfKey(const QString& key) const {
  static const QString prefix = QStringLiteral("group-member-");
  if (!key.startsWith(prefix)) return std::nullopt;
  bool ok = false;
  const qint64 id = key.mid(prefix.size()).toLongLong(&ok);
  const auto it = indexById_.constFind(id);
  if (!ok || it == indexById_.cend()) return std::nullopt;
  return *it;
}

quint64 GroupMemberRows::rowVersion(int) const { return version_; }

std::optional<double> GroupMemberRows::uniformRowHeight() const { return ContactRow::kHeight; }

double GroupMemberRows::measure(int, double, const QWidget*) const { return ContactRow::kHeight; }

QString GroupMemberRows::hitTest(int index, QPointF pos, double width, const QWidget*) const {
  const GroupMember& member = members_[index];
  if (removable(member) && removeBoxOf(width).contains(pos)) return removeKeyOf(member.userId);
  return {};
}

QString GroupMemberRows::selectableText(int index) const { return members_[index].displayName(); }

void GroupMemberRows::paint(int index, QPainter& p, const ListRowPaint& row) const {
  const QWidget* view = row.view;
  const GroupMember& member = members_[index];
  const GroupsDetailStrings s = GroupsDetailStrings::of(view);
  const Contact person = groupMemberContact(member);
  const bool remove = removable(member);
  const ContactRowFace face{.name = groupPersonShownName(s, member.displayName()),
                            .initials = person.initials(),
                            .seed = person.accent(),
                            .detail = groupMemberSubtitle(s, member),
                            .avatarUrl = member.avatarUrl};
  const QRectF box(row.rect.left(), row.rect.top(), row.rect.width(), ContactRow::kHeight);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  ContactRow::paint(p, box, face, {.separator = index > 0, .trailingWidth = remove ? kRemoveBox : 0},
                    pictures_, view);
  if (remove) {
    const QRectF button = removeBoxOf(box.width()).translated(box.topLeft());
    paintIcon(p, button, GroupDetailGlyphs::removePerson, kRemoveGlyph, colors(view).destructive);
  }
  p.restore();
}

}  // namespace halvoren
