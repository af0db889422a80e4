#include "app/features/auth/presentation/login_code/login_code_dialog.h"

#include "app/core/platform/platform_providers.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/features/auth/presentation/login_code/login_code_mirror.h"
#include "app/l10n/auth_signin_strings.h"
#include "foundation/async/spawn.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr TextStyle kCodeStyle{28, QFont::Bold};
constexpr TextStyle kHintStyle{13, QFont::Normal};
constexpr double kCornerRadius = 20;

QCoro::Task<> copyCode(std::shared_ptr<foundation::Clipboard> clipboard, QString code, AppOverlay* overlay,
                       QString copied) {
  QPointer<AppOverlay> target(overlay);
  co_await clipboard->writeText(code);
  if (target) showAppToastVia(target, copied, {.kind = FeedbackKind::success});
}

// Shows one dialog per published code, one at a time, and clears the mirror when it closes.
class LoginCodeLayer : public QWidget {
 public:
  LoginCodeLayer(foundation::ProviderContainer& container, QWidget* parent)
      : QWidget(parent), container_(container), scope_(container, this) {
    setObjectName(u"login-code-layer"_s);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    scope_.listen(
        loginCodeMirrorProvider,
        [this](const auto&, const std::optional<AuthOtpEvent>& event) {
          if (event) foundation::spawn(present(*event), u"[LoginCode]"_s);
        },
        true);
  }

 private:
  QCoro::Task<> present(AuthOtpEvent event) {
    auto alive = lifetime_.token();
    foundation::ProviderContainer* container = &container_;
    co_await showLoginCodeDialog(parentWidget() ? parentWidget() : this, *container, event);
    if (!alive) co_return;
    auto mirror = container->read(loginCodeMirrorProvider.notifier());
    if (mirror->state() == std::optional<AuthOtpEvent>(event)) mirror->clear();
  }

  foundation::ProviderContainer& container_;
  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
};

}  // namespace

LoginCodeDialog::LoginCodeDialog(QString code, std::function<void()> onCopy, std::function<void()> onClose,
                                 QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"login-code-dialog"_s);
  const auto& l10n = AuthSigninStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPadding, kPadding, kPadding, 12);
  column->setSpacing(0);
  title_ = new KitLabel(
      l10n.loginCodeDialogTitle(), TextStyles::headline,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
  column->addWidget(title_);
  column->addSpacing(16);
  code_ = new KitLabel(
      std::move(code), kCodeStyle, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
  code_->setObjectName(u"login-code-value"_s);
  code_->setAlignment(Qt::AlignHCenter);
  column->addWidget(code_);
  column->addSpacing(12);
  hint_ = new KitLabel(
      l10n.loginCodeDialogHint(), kHintStyle, [](const QWidget* w) { return kitColors(w).labelSecondary; },
      this);
  hint_->setAlignment(Qt::AlignHCenter);
  hint_->setMaxLines(4);
  column->addWidget(hint_);
  column->addSpacing(16);
  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  const KitLabel::ColorOf accent = [](const QWidget* w) { return colors(w).accent; };
  copy_ = new KitTextButton(this);
  copy_->setObjectName(u"login-code-copy"_s);
  copy_->setText(l10n.loginCodeDialogCopy());
  copy_->setStyle(TextStyles::calloutSemibold, accent);
  copy_->setOnTap(std::move(onCopy));
  actions->addWidget(copy_);
  close_ = new KitTextButton(this);
  close_->setObjectName(u"login-code-close"_s);
  close_->setText(l10n.loginCodeDialogClose());
  close_->setStyle(TextStyles::calloutSemibold, accent);
  close_->setOnTap(std::move(onClose));
  actions->addWidget(close_);
  column->addLayout(actions);
}

int LoginCodeDialog::widthFor(int windowWidth) const {
  return std::min(kMaxWidth, windowWidth - 2 * kPadding);
}

void LoginCodeDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath plate;
  plate.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  painter.fillPath(plate, colors(this).surfaceElevated);
}

QCoro::Task<> showLoginCodeDialog(QWidget* context, foundation::ProviderContainer& container,
                                  AuthOtpEvent event) {
  AppOverlay* overlay = AppOverlay::of(context);
  if (!overlay) co_return;
  const QString copied = AuthSigninStrings::of(context).loginCodeDialogCopied();
  foundation::ProviderContainer* c = &container;
  QPointer<AppOverlay> toastOverlay(overlay);
  auto routeRef = std::make_shared<QPointer<ModalRoute>>();
  auto* dialog = new LoginCodeDialog(
      event.code,
      [c, code = event.code, toastOverlay, copied] {
        foundation::spawn(copyCode(c->read(clipboardProvider), code, toastOverlay.data(), copied),
                          u"[LoginCode]"_s);
      },
      [routeRef] {
        if (*routeRef) (*routeRef)->close();
      });
  auto* route = new ModalRoute(dialog, [dialog](QWidget*, QSize area) {
    const int w = dialog->widthFor(area.width());
    const int h = dialog->heightForWidth(w) > 0 ? dialog->heightForWidth(w) : dialog->sizeHint().height();
    dialog->setGeometry((area.width() - w) / 2, (area.height() - h) / 2, w, h);
  });
  *routeRef = route;
  route->open(overlay);
  auto closed = route->result();
  co_await closed;
}

QWidget* createLoginCodeLayer(foundation::ProviderContainer& container, QWidget* parent) {
  return new LoginCodeLayer(container, parent);
}

}  // namespace halvoren
