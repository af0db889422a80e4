#include "app/core/ui/avatar/leader_facepile.h"

#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/avatar/row_pictures.h"
#include "app/core/utils/initials.h"
#include "app/l10n/received_text.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace halvoren {

namespace {
constexpr int kThumbSize = 96;
}

LeaderFacepile::LeaderFacepile(const QList<FacepileMember>& members, std::optional<QColor> ringColor,
                               QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("leader-facepile"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  for (int i = 0; i < members.size(); ++i) {
    const FacepileMember& member = members[i];
    auto* avatar = new HalvorenAvatar(member.name, member.userId, kAvatarSize, this);
    avatar->setInitials(halvorenFirstCharacter(member.name));
    avatar->setThumbSize(kThumbSize);
    avatar->setAvatarUrl(member.avatarUrl);
    avatar->setRing(ringColor, kRing);
    avatar->resize(avatar->sizeHint());
    // Created in order, so each avatar is stacked above the ones before it.
    avatar->move(static_cast<int>(i * kStep), 0);
    avatars_ << avatar;
  }
}

void LeaderFacepile::paint(QPainter& p, QPointF topLeft, const QList<FacepileMember>& members,
                           const RowPictures& pictures, const QColor& ringColor, const QWidget* view) {
  paintFaces(p, topLeft, members, pictures, ringColor, view, kAvatarSize, kStep, /*firstOnTop=*/false);
}

void LeaderFacepile::paintFaces(QPainter& p, QPointF topLeft, const QList<FacepileMember>& members,
                                const RowPictures& pictures, const QColor& ringColor, const QWidget* view,
                                double faceSize, double step, bool firstOnTop) {
  const double face = faceSize + 2 * kRing;
  const qsizetype count = members.size();
  for (qsizetype n = 0; n < count; ++n) {
    const qsizetype i = firstOnTop ? count - 1 - n : n;
    const QRectF outer(topLeft.x() + double(i) * step, topLeft.y(), face, face);
    QPainterPath ring;
    ring.addEllipse(outer);
    p.fillPath(ring, ringColor);
    const QRectF inner = outer.adjusted(kRing, kRing, -kRing, -kRing);
    QPainterPath circle;
    circle.addEllipse(inner);
    const FacepileMember& member = members[i];
    pictures.paintAvatar(p, circle, inner,
                         {halvorenFirstCharacter(member.name), member.userId, member.avatarUrl}, view);
  }
}

QString facepileNamesLine(const QList<FacepileMember>& members, int shown) {
  QStringList names;
  for (qsizetype i = 0; i < members.size() && i < shown; ++i) names.append(members[i].name);
  QString line = receivedRuns(names, u", ");
  if (members.size() > shown) line += QStringLiteral(" +") + QString::number(members.size() - shown);
  return line;
}

int LeaderFacepile::widthFor(int count) {
  if (count <= 0) return 0;
  return static_cast<int>(std::ceil((count - 1) * kStep + kAvatarSize + 2 * kRing));
}

QSize LeaderFacepile::sizeHint() const {
  return QSize(widthFor(static_cast<int>(avatars_.size())),
               static_cast<int>(std::ceil(kAvatarSize + 2 * kRing)));
}

}  // namespace halvoren
