#include "app/features/chat/list_rows/workspace_notice_footer.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/l10n/chat_list_rows_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>

namespace halvoren {

namespace {

constexpr double kFooterSide = 16;
constexpr double kFooterTop = 4;
constexpr double kFooterBottom = 8;
constexpr double kFooterPadH = 12;
constexpr double kFooterPadV = 10;
constexpr double kFooterRadius = 21;
constexpr double kFooterButtonGap = 8;
constexpr double kFooterButtonHeight = 36;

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
  ask_->setObjectName(QStringLiteral("workspace-notice-ask-question"));
  ask_->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  ask_->setOnTap([this] {
    if (action_)
      foundation::spawn(openNoticeAskForm(container_, this, action_->location), QStringLiteral("[Chat]"));
  });
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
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
  updateGeometry();
  resizeEvent(nullptr);
  update();
}

int WorkspaceNoticeFooter::heightForWidth(int width) const {
  const double inner = width - 2 * kFooterSide - 2 * kFooterPadH;
  const double text = textHeight(ChatListRowsStrings::of(this).chatNoticeFooterText(),
                                 kitFont(this, TextStyles::footnote), inner, {.maxLines = 0});
  const double button = action_ ? kFooterButtonGap + kFooterButtonHeight : 0;
  return int(std::ceil(kFooterTop + kFooterBottom + 2 * kFooterPadV + text + button));
}

QSize WorkspaceNoticeFooter::sizeHint() const { return QSize(360, heightForWidth(360)); }

QRectF WorkspaceNoticeFooter::glassBox() const {
  return QRectF(kFooterSide, kFooterTop, width() - 2 * kFooterSide, height() - kFooterTop - kFooterBottom);
}

void WorkspaceNoticeFooter::resizeEvent(QResizeEvent*) {
  const QRectF box = glassBox();
  ask_->setGeometry(QRectF(box.left() + kFooterPadH, box.bottom() - kFooterPadV - kFooterButtonHeight,
                           box.width() - 2 * kFooterPadH, kFooterButtonHeight)
                        .toRect());
}

void WorkspaceNoticeFooter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = glassBox();
  paintGlass(p, this, box, kFooterRadius);
  const QRectF text(box.left() + kFooterPadH, box.top() + kFooterPadV, box.width() - 2 * kFooterPadH,
                    box.height() - 2 * kFooterPadV);
  drawText(p, text, ChatListRowsStrings::of(this).chatNoticeFooterText(), kitFont(this, TextStyles::footnote),
           kitColors(this).labelSecondary, {.maxLines = 0, .alignment = Qt::AlignHCenter | Qt::AlignTop});
}

}  // namespace halvoren
