#include "app/features/membership/presentation/workspace_kind_logo.h"

#include "app/core/notifications/notification_providers.h"
#include "app/core/notifications/workspace_logo_mirror.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/avatar_colors.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/core/utils/initials.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {
namespace {

constexpr double kLogoInset = 6;
constexpr double kLogoRing = 1.5;

// The avatar's square inside the logo's box.
QRectF avatarBox(const QRectF& box, double size) {
  const double edge = std::max(0.0, size - kLogoInset);
  return QRectF(box.center().x() - edge / 2, box.center().y() - edge / 2, edge, edge);
}

void paintRing(QPainter& painter, const QRectF& box, const QColor& color) {
  painter.setPen(QPen(color, kLogoRing));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(box.adjusted(kLogoRing / 2, kLogoRing / 2, -kLogoRing / 2, -kLogoRing / 2));
}

}  // namespace

void paintWorkspaceKindLogo(QPainter& painter, const QRectF& box, double size,
                            const WorkspaceKindLogoFace& face, const QColor& ringColor, bool selected) {
  const auto* context = dynamic_cast<const QWidget*>(painter.device());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF square(box.center().x() - size / 2, box.center().y() - size / 2, size, size);
  const QRectF inner = avatarBox(square, size);
  QPainterPath circle;
  circle.addEllipse(inner);
  if (!paintPicture(painter, PictureFrame{.box = inner, .clip = circle, .fit = PictureFit::fill},
                    face.picture ? &*face.picture : nullptr)) {
    painter.fillPath(circle, halvorenAccentColor(context, face.colorSeed));
    QFont font = kitFont(context, avatarInitialsStyle(inner.width()));
    font.setPixelSize(std::max(1, int(inner.width() * 0.4)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    const PictureOfAName picture(painter);
    painter.drawText(inner, Qt::AlignCenter, halvorenInitials(face.name));
  }
  if (selected) paintRing(painter, square, ringColor);
  painter.restore();
}

WorkspaceKindLogoFace watchActiveWorkspaceLogoFace(foundation::Ref& ref) {
  WorkspaceKindLogoFace face;
  const std::optional<qint64> id = ref.watch(activeWorkspaceIdProvider);
  face.colorSeed = id.value_or(0);
  if (const std::optional<api::WorkspaceListItemResponse> active = ref.watch(activeWorkspaceProvider)) {
    face.name = active->name;
  } else {
    const foundation::AsyncValue<std::optional<QString>> stored = ref.watch(activeWorkspaceNameProvider);
    if (const std::optional<QString>* name = stored.valueOrNull(); name && *name) face.name = **name;
  }
  if (id) {
    const QString path =
        QDir(ref.read(pushLogoDirectoryProvider)()).filePath(WorkspaceLogoMirror::logoFileName(*id));
    // A small PNG the notification layer wrote; read once per change of the active workspace.
    if (QFile::exists(path)) {
      QImage picture(path);
      if (!picture.isNull()) face.picture = std::move(picture);
    }
  }
  return face;
}

WorkspaceKindLogo::WorkspaceKindLogo(foundation::ProviderContainer& container, double size, QColor ringColor,
                                     bool selected, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      size_(size),
      ringColor_(std::move(ringColor)),
      selected_(selected),
      avatar_(new HalvorenAvatar(QString(), 0, std::max(0.0, size - kLogoInset), this)) {
  setObjectName(QStringLiteral("workspace-kind-logo"));
  avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
  const double edge = std::max(0.0, size - kLogoInset);
  avatar_->setGeometry(int((size - edge) / 2), int((size - edge) / 2), int(edge), int(edge));
  setFixedSize(sizeHint());
  scope_.watch(activeWorkspaceProvider, [this](const auto&) { restate(); });
  scope_.watch(activeWorkspaceNameProvider, [this](const auto&) { restate(); });
  scope_.watch(activeWorkspaceIdProvider, [this](const auto&) { restate(); });
  restate();
}

void WorkspaceKindLogo::restate() {
  const std::optional<api::WorkspaceListItemResponse> active = scope_.read(activeWorkspaceProvider);
  const foundation::AsyncValue<std::optional<QString>> stored = scope_.read(activeWorkspaceNameProvider);
  const std::optional<qint64> id = scope_.read(activeWorkspaceIdProvider);
  QString name;
  if (active) {
    name = active->name;
  } else if (const std::optional<QString>* storedName = stored.valueOrNull(); storedName && *storedName) {
    name = **storedName;
  }
  avatar_->setName(name);
  avatar_->setAvatarUrl(active ? active->avatarUrl : std::nullopt);
  avatar_->setColorSeed(id.value_or(0));
}

void WorkspaceKindLogo::setSelected(bool selected) {
  selected_ = selected;
  update();
}

QSize WorkspaceKindLogo::sizeHint() const { return {int(std::ceil(size_)), int(std::ceil(size_))}; }

void WorkspaceKindLogo::paintEvent(QPaintEvent*) {
  if (!selected_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintRing(p, QRectF(rect()), ringColor_);
}

}  // namespace halvoren
