// LeaderFacepile: the leaders of a group as overlapping small avatars (24 px, 19 px apart), each in a 1.5 px
// ring of the page colour so that it stands out from the one beneath; later members are drawn over earlier
// ones. The whole is 27 high and (count − 1) × 19 + 27 wide.
//
//   auto* leaders = new LeaderFacepile({{.userId = 7, .name = u"Anna"_s, .avatarUrl = url}}, this);
//
// Callers show a few leaders and put the count of the rest beside it. UI thread only.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class HalvorenAvatar;

struct FacepileMember {
  qint64 userId = 0;
  QString name;  // not empty
  std::optional<QString> avatarUrl;
  bool operator==(const FacepileMember&) const = default;
};

class LeaderFacepile : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kAvatarSize = 24;
  static constexpr double kRing = 1.5;
  static constexpr double kStep = 19;

  explicit LeaderFacepile(const QList<FacepileMember>& members,
                          std::optional<QColor> ringColor = std::nullopt, QWidget* parent = nullptr);

  // Width of a facepile of `count` members.
  static int widthFor(int count);
  const QList<HalvorenAvatar*>& avatars() const { return avatars_; }

  QSize sizeHint() const override;

 private:
  QList<HalvorenAvatar*> avatars_;
};

}  // namespace halvoren
