#include "app/features/chat/presentation/list_rows/workspace_notice_footer.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/l10n/chat_list_rows_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr double kFooterSide = 16;
constexpr double kFooterTop = 4;
constexpr double kFooterBottom = 8;
constexpr double kFooterPadH = 12;
constexpr double kFooterPadV = 10;
constexpr double kFooterRadius = 21;
constexpr double kFooterButtonGap = 8;

QCoro::Task<> openNoticeAskForm(foundation::ProviderContainer* container, QPointer<QWidget> context,
                                QString location) {
  if (!context || !container) co_return;
  auto pushed = adaptivePush(*container, context, location);
  co_await pushed;
}

}  // namespace

std::optional<NoticeAskAction> workspaceNoticeAskAction(const std::optional<NoticeWorkspace>& workspace,
                                                        const std::optional<NoticeShowcase>& showcase,
                                                        const QString& defaultLabel) {
  if (!workspace || !showcase) return std::nullopt;
  const QString slug = workspace->slug.value_or(QString()).trimmed();
  if (slug.isEmpty()) return std::nullopt;
  if (showcase->questionTopics.isEmpty() && !showcase->askQuestionEnabled) return std::nullopt;
  if (showcase->questionTopics.size() == 1) {
    const NoticeQuestionTopic& topic = showcase->questionTopics.front();
    return NoticeAskAction{topic.title, AppRoutes::churchQuestionAskPath(slug, topic.id)};
  }
  return NoticeAskAction{defaultLabel, AppRoutes::churchQuestionAskPath(slug, std::nullopt)};
}

WorkspaceNoticeFooter::WorkspaceNoticeFooter(foundation::ProviderContainer* container, QWidget* parent)
    : QWidget(parent), container_(container), ask_(new KitTextButton(this)) {
  setObjectName(QStringLiteral("workspace-notice-footer"));
  // As tall as the wrapped notice needs at the width it is given.
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(int(kFooterSide + kFooterPadH), int(kFooterTop + kFooterPadV),
                             int(kFooterSide + kFooterPadH), int(kFooterBottom + kFooterPadV));
  column->setSpacing(int(kFooterButtonGap));
  auto* text = new KitLabel(
      ChatListRowsStrings::of(this).chatNoticeFooterText(), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  text->setObjectName(QStringLiteral("workspace-notice-text"));
  text->setAlignment(Qt::AlignHCenter);
  text->setMaxLines(0);
  column->addWidget(text);
  ask_->setObjectName(QStringLiteral("workspace-notice-ask-question"));
  ask_->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  ask_->setOnTap([this] {
    if (action_)
      foundation::spawn(openNoticeAskForm(container_, this, action_->location), QStringLiteral("[Chat]"));
  });
  column->addWidget(ask_, 0, Qt::AlignHCenter);
  refresh();
}

void WorkspaceNoticeFooter::setWorkspace(std::optional<NoticeWorkspace> workspace) {
  workspace_ = std::move(workspace);
  refresh();
}

void WorkspaceNoticeFooter::setShowcase(std::optional<NoticeShowcase> showcase) {
  showcase_ = std::move(showcase);
  refresh();
}

void WorkspaceNoticeFooter::refresh() {
  action_ =
      workspaceNoticeAskAction(workspace_, showcase_, ChatListRowsStrings::of(this).chatNoticeAskQuestion());
  ask_->setVisible(action_.has_value());
  if (action_) ask_->setText(action_->label);
}

void WorkspaceNoticeFooter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(kFooterSide, kFooterTop, width() - 2 * kFooterSide, height() - kFooterTop - kFooterBottom);
  paintGlass(p, this, box, kFooterRadius);
}

}  // namespace halvoren
