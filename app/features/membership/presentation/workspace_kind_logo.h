// WorkspaceKindLogo: the active workspace's own logo in place of a kind's glyph, for kinds whose icon is
// "LOGO": the workspace avatar (the entry's name, else the stored active name; its logo; the active id as
// colour seed) centred in a size × size square, ringed when selected.
//
//   auto* logo = new WorkspaceKindLogo(container, 26, accent, /*selected=*/true, this);
//
// The navigation rail paints its items instead of hosting widgets: paintWorkspaceKindLogo draws the same
// figure from a WorkspaceKindLogoFace, whose picture is the logo file kept for notifications.
// UI thread only; the container outlives the widget.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/ref.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <optional>

class QPainter;

namespace halvoren {

class HalvorenAvatar;

struct WorkspaceKindLogoFace {
  QString name;
  qint64 colorSeed = 0;
  std::optional<QImage> picture;
};

// Draws the face in `box` (a size × size square): the avatar size − 6 across, and a ring of 1.5 in
// `ringColor` when `selected`.
void paintWorkspaceKindLogo(QPainter& painter, const QRectF& box, double size,
                            const WorkspaceKindLogoFace& face, const QColor& ringColor, bool selected);

// The face of the active workspace as a provider sees it now (watching what it reads): the entry's name or the
// stored one, the active id, and the logo file of "<push-logos>/ws-<id>.png" when it is there.
WorkspaceKindLogoFace watchActiveWorkspaceLogoFace(foundation::Ref& ref);

class WorkspaceKindLogo : public QWidget {
  Q_OBJECT

 public:
  WorkspaceKindLogo(foundation::ProviderContainer& container, double size, QColor ringColor, bool selected,
                    QWidget* parent = nullptr);

  void setSelected(bool selected);
  const HalvorenAvatar* avatar() const { return avatar_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void restate();

  foundation::ConsumerScope scope_;
  double size_;
  QColor ringColor_;
  bool selected_;
  HalvorenAvatar* avatar_;
};

}  // namespace halvoren
