// LeaderFacepile: the leaders of a group as overlapping small avatars (24 px, 19 px apart), each in a 1.5 px
// ring of the page colour so that it stands out from the one beneath; later members are drawn over earlier
// ones. The whole is 27 high and (count − 1) × 19 + 27 wide. A face without a picture shows one letter, the
// first character of the name that draws something (halvorenFirstCharacter): two do not fit its 21 px circle.
// Every facepile of the client draws its faces through paintFaces; rows of a painted list, which have no
// widgets, draw the whole facepile with paint(). Beside the faces, facepileNamesLine names the first of them.
//
//   auto* leaders = new LeaderFacepile({{.userId = 7, .name = u"Anna"_s, .avatarUrl = url}}, this);
//   LeaderFacepile::paint(p, topLeft, leaders, pictures_, colors(view).surface, view);   // in a row
//
// Callers show a few leaders and put the count of the rest beside it. UI thread only.
#pragma once

#include <QtCore/QPointF>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

class QPainter;

namespace halvoren {

class HalvorenAvatar;
class RowPictures;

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
  // Draws the facepile as the widget looks, its top-left corner at `topLeft`, each picture from `pictures`
  // (the letter on its colour until it is there), each face in a ring of `ringColor`.
  static void paint(QPainter& p, QPointF topLeft, const QList<FacepileMember>& members,
                    const RowPictures& pictures, const QColor& ringColor, const QWidget* view);
  // Every facepile's drawing: faces of `faceSize` (inside a ring of kRing), `step` apart, each later face
  // over the one before it, or with `firstOnTop` each earlier face over the one after it.
  static void paintFaces(QPainter& p, QPointF topLeft, const QList<FacepileMember>& members,
                         const RowPictures& pictures, const QColor& ringColor, const QWidget* view,
                         double faceSize, double step, bool firstOnTop);
  const QList<HalvorenAvatar*>& avatars() const { return avatars_; }

  QSize sizeHint() const override;

 private:
  QList<HalvorenAvatar*> avatars_;
};

// "Anna, Boris" for two members, "Anna, Boris +3" for five, empty for none: the names of the faces a tile shows
// (the first `shown`), each a run of its own (receivedRuns), and the count of the rest. The same in every
// language.
QString facepileNamesLine(const QList<FacepileMember>& members, int shown = 2);

}  // namespace halvoren
