#include "app/features/membership/presentation/pending_invite_home_banner.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/tap_target.h"
#include "app/l10n/workspace_invites_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kBannerRadius = 16;
constexpr int kLeadingIconSize = 22;
constexpr int kDismissSize = 28;

// A glyph in the accent colour ahead of the text.
class BannerLeadingIcon : public QWidget {
 public:
  explicit BannerLeadingIcon(QWidget* parent) : QWidget(parent) {
    setFixedSize(kLeadingIconSize, kLeadingIconSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(rect()), Icons::info, kLeadingIconSize, colors(this).accent, IconStyle::fill);
  }
};

// The small round "x" at the end of the row.
class BannerDismissButton : public TapTarget {
 public:
  explicit BannerDismissButton(QWidget* parent) : TapTarget(parent) {
    setFixedSize(kDismissSize, kDismissSize);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kitColors(this).fillTertiary);
    p.drawEllipse(QRectF(rect()));
    paintIcon(p, QRectF(rect()), Icons::x, 14, kitColors(this).labelSecondary, IconStyle::bold);
  }
};

}  // namespace

PendingInviteHomeBanner::PendingInviteHomeBanner(const QString& workspaceName, std::function<void()> onAccept,
                                                 std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"pending-invite-banner"_s);
  const WorkspaceInvitesStrings s = WorkspaceInvitesStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 16);
  column->setSpacing(12);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  row->addWidget(new BannerLeadingIcon(this), 0, Qt::AlignTop);
  const QString invitation = s.wsInviteBannerText(workspaceName);
  auto* text = new KitLabel(
      invitation, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
  text->setMaxLines(0);
  row->addWidget(text, 1);
  auto* dismiss = new BannerDismissButton(this);
  dismiss->setObjectName(u"pending-invite-banner-dismiss"_s);
  dismiss->setAccessibleName(s.wsInviteBannerDismiss());
  dismiss->setToolTip(s.wsInviteBannerDismiss());
  // Each button says which invitation it acts on: heard alone, "Dismiss" and "Accept" tell nothing.
  dismiss->setAccessibleDescription(invitation);
  dismiss->setOnTap(std::move(onDismiss));
  row->addWidget(dismiss, 0, Qt::AlignTop);
  column->addLayout(row);
  auto* accept = new PrimaryButton(s.wsInviteBannerAccept(), this);
  accept->setObjectName(u"pending-invite-banner-accept"_s);
  accept->setAccessibleDescription(invitation);
  accept->setOnPressed(std::move(onAccept));
  column->addWidget(accept);
}

void PendingInviteHomeBanner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(withOpacity(colors(this).accent, 0.45), 1));
  p.setBrush(kitColors(this).bgGroupedSecondary);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBannerRadius, kBannerRadius);
}

}  // namespace halvoren
