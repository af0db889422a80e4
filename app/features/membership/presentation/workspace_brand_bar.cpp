#include "app/features/membership/presentation/workspace_brand_bar.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/membership/presentation/workspace_switcher_sheet.h"
#include "app/l10n/workspaces_strings.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {
namespace {

constexpr double kBrandAvatar = 24;
constexpr double kBrandPadLeft = 6;
constexpr double kBrandPadTop = 6;
constexpr double kBrandPadRight = 12;
constexpr double kBrandPadBottom = 6;
constexpr double kBrandAvatarGap = 8;
constexpr double kBrandCaretGap = 4;
constexpr double kBrandCaret = 16;
constexpr double kBrandFillOpacity = 0.92;
constexpr double kBrandHairline = 0.5;
// The icon font's caret pointing down.
constexpr char32_t kCaretDownGlyph = 0xE136;

}  // namespace

WorkspaceBrandBar::WorkspaceBrandBar(foundation::ProviderContainer& container, QWidget* parent)
    : TapTarget(parent),
      scope_(container, this),
      avatar_(new HalvorenAvatar(QString(), 0, kBrandAvatar, this)) {
  setObjectName(QStringLiteral("workspace-brand-bar"));
  setAccessibleName(WorkspacesStrings::of(this).workspaceBrandBarLabel());
  avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
  avatar_->hide();
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  setOnTap([this] {
    if (shown_) showWorkspaceSwitcherSheet(this, scope_.container());
  });
  scope_.watch(myWorkspacesProvider, [this](const auto&) { restate(); });
  scope_.watch(activeWorkspaceProvider, [this](const auto&) { restate(); });
  restate();
}

void WorkspaceBrandBar::restate() {
  const foundation::AsyncValue<WorkspaceList> list = scope_.read(myWorkspacesProvider);
  const std::optional<api::WorkspaceListItemResponse> active = scope_.read(activeWorkspaceProvider);
  const WorkspaceList* workspaces = list.valueOrNull();
  shown_ = workspaces && workspaces->size() > 1 && active.has_value();
  if (shown_) {
    name_ = active->name;
    avatar_->setName(active->name);
    avatar_->setColorSeed(active->id);
    avatar_->setAvatarUrl(active->avatarUrl);
  } else {
    name_.clear();
  }
  avatar_->setVisible(shown_);
  // Read as "Spaces" (what a press opens), then the space it shows.
  setAccessibleDescription(name_);
  setEnabled(shown_);
  setCursor(shown_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  updateGeometry();
  update();
}

QSize WorkspaceBrandBar::sizeHint() const {
  if (!shown_) return {0, 0};
  const QFontMetricsF metrics(kitFont(this, TextStyles::calloutSemibold));
  const double width = kBrandPadLeft + kBrandAvatar + kBrandAvatarGap + metrics.horizontalAdvance(name_) +
                       kBrandCaretGap + kBrandCaret + kBrandPadRight;
  return {int(std::ceil(width)), int(kBrandPadTop + kBrandAvatar + kBrandPadBottom)};
}

void WorkspaceBrandBar::resizeEvent(QResizeEvent*) {
  avatar_->setGeometry(int(kBrandPadLeft), int((height() - kBrandAvatar) / 2), int(kBrandAvatar),
                       int(kBrandAvatar));
}

void WorkspaceBrandBar::paintEvent(QPaintEvent*) {
  if (!shown_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto k = kitColors(this);
  const QRectF pill = QRectF(rect()).adjusted(kBrandHairline / 2, kBrandHairline / 2, -kBrandHairline / 2,
                                              -kBrandHairline / 2);
  QPainterPath shape;
  shape.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  p.fillPath(shape, withOpacity(k.bgPrimary, kBrandFillOpacity));
  p.strokePath(shape, QPen(k.separator, kBrandHairline));
  paintInk(p, shape);

  const double left = kBrandPadLeft + kBrandAvatar + kBrandAvatarGap;
  const double caretLeft = width() - kBrandPadRight - kBrandCaret;
  const QFont font = kitFont(this, TextStyles::calloutSemibold);
  const double lineHeight = QFontMetricsF(font).height();
  drawText(
      p,
      QRectF(left, (height() - lineHeight) / 2, std::max(0.0, caretLeft - kBrandCaretGap - left), lineHeight),
      name_, font, k.labelPrimary, {.maxLines = 1});
  paintIcon(p, QRectF(caretLeft, (height() - kBrandCaret) / 2, kBrandCaret, kBrandCaret), kCaretDownGlyph,
            kBrandCaret, k.labelSecondary);
}

}  // namespace halvoren
