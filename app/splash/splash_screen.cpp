#include "app/splash/splash_screen.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/motion/press_effect.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/first_screen_content.h"
#include "app/core/preferences/last_vitrine_store.h"
#include "app/core/session/auth_bootstrap_controller.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/l10n/splash_strings.h"
#include "app/splash/splash_backdrop.h"
#include "app/splash/splash_colors.h"
#include "app/splash/splash_column.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

const QString kArea = QStringLiteral("[Splash]");
constexpr TextStyle kCouldNotConnectStyle{13, QFont::Normal};
constexpr TextStyle kRetryStyle{15, QFont::Medium};
constexpr int kRetryGap = 8;
constexpr int kRetrySideMargin = 24;

// "Couldn’t connect" (or what is wrong with the local data) over "Retry", shown while confirming the session
// failed.
class RetryOverlay : public QWidget {
 public:
  RetryOverlay(std::function<void()> onRetry, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("splash-retry-overlay"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    // A cause of the local data is a sentence: it wraps within the screen rather than being cut.
    column->setContentsMargins(kRetrySideMargin, 0, kRetrySideMargin, 0);
    column->setSpacing(kRetryGap);
    message_ = new KitLabel(
        QString(), kCouldNotConnectStyle, [](const QWidget*) { return SplashColors::gold(); }, this);
    message_->setObjectName(QStringLiteral("splash-could-not-connect"));
    message_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    message_->setMaxLines(3);
    column->addWidget(message_);
    button_ = new KitTextButton(this);
    button_->setObjectName(QStringLiteral("splash-retry"));
    button_->setStyle(kRetryStyle, [](const QWidget*) { return SplashColors::ivory(); });
    button_->setOnTap(std::move(onRetry));
    column->addWidget(button_, 0, Qt::AlignHCenter);
    retranslate();
  }

  // The cause when the local database failed; none for a server that could not be reached.
  void setProblem(std::optional<DatabaseProblem> problem) {
    problem_ = problem;
    retranslate();
  }

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LocaleChange) retranslate();
    QWidget::changeEvent(event);
  }

 private:
  void retranslate() {
    const auto& l10n = SplashStrings::of(this);
    message_->setText(messageFor(l10n));
    button_->setText(l10n.splashRetry());
  }

  QString messageFor(const SplashStrings& l10n) const {
    if (!problem_) return l10n.splashCouldNotConnect();
    switch (*problem_) {
      case DatabaseProblem::folderReadOnly:
        return l10n.splashDataFolderReadOnly();
      case DatabaseProblem::diskFull:
        return l10n.splashDiskFull();
      case DatabaseProblem::heldByAnother:
        return l10n.splashDataHeldByAnother();
      case DatabaseProblem::damaged:
      case DatabaseProblem::unknown:
        break;
    }
    return l10n.splashDataUnusable();
  }

  KitLabel* message_;
  KitTextButton* button_;
  std::optional<DatabaseProblem> problem_;
};

}  // namespace

SplashScreen::SplashScreen(foundation::ProviderContainer& container, std::chrono::milliseconds duration,
                           QWidget* parent)
    : QWidget(parent), scope_(container, this), duration_(duration) {
  setObjectName(QStringLiteral("splash-screen"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  haptic_ = [] { requestHaptic(PressHaptic::medium); };
  clock_ = scope_.read(foundation::clockProvider);

  column_ = new SplashColumn(this);
  // Placed by layoutChildren. Until then it has an empty box: shown without any, Qt would give it the size it
  // asks for, and measuring its texts loads the title's faces, which a signed-in start passing by never draws.
  column_->setGeometry(0, 0, 0, 0);
  retry_ = new RetryOverlay([this] { retry(); }, this);
  retry_->hide();

  scope_.watch(authBootstrapControllerProvider, [this](BootstrapStatus status) {
    if (status == BootstrapStatus::failed)
      static_cast<RetryOverlay*>(retry_)->setProblem(
          scope_.read(authBootstrapControllerProvider.notifier())->databaseProblem());
    retry_->setVisible(status == BootstrapStatus::failed);
    layoutChildren();
    // The local data proved usable (at once, or after Retry): a finished signed-out splash moves on.
    if (status == BootstrapStatus::idle && animation_ && animationCompleted() && isSignedOut())
      maybeExitUnauthenticated();
  });
  scope_.listen(authStateControllerProvider, [this](const std::optional<AuthState>&, const AuthState& next) {
    // A stored session found dead after the animation ended leaves the splash as soon as that is known.
    if (next.kind() == AuthState::Kind::Unauthenticated && animationCompleted()) maybeExitUnauthenticated();
  });

  animation_ = std::make_unique<ClockAnimation>(*clock_, duration_);
  animation_->setOnTick([this] { onTick(); });
  animation_->setOnStatus([this](ClockAnimation::Status status) { onStatus(status); });
  animation_->forward();
}

SplashScreen::~SplashScreen() {
  lifetime_.end();
  animation_.reset();
}

bool SplashScreen::isRetryShown() const { return !retry_->isHidden(); }

bool SplashScreen::isSignedOut() const {
  return scope_.read(authStateControllerProvider).kind() == AuthState::Kind::Unauthenticated;
}

void SplashScreen::onTick() {
  const double p = animation_->value();
  column_->setProgress(p);
  for (std::size_t i = 0; i < kBeatThresholds.size(); ++i) {
    if (beats_[i] || p < kBeatThresholds[i]) continue;
    beats_[i] = true;
    if (haptic_) haptic_();
  }
}

void SplashScreen::onStatus(ClockAnimation::Status status) {
  if (status != ClockAnimation::Status::completed) return;
  onTick();
  if (isSignedOut()) maybeExitUnauthenticated();
}

bool SplashScreen::localDataHolds() const {
  auto bootstrap = scope_.read(authBootstrapControllerProvider.notifier());
  return bootstrap->state() == BootstrapStatus::resolving || bootstrap->databaseProblem().has_value();
}

void SplashScreen::maybeExitUnauthenticated() {
  // Signing in onto a database that cannot be used would fail later and say less: the cause and Retry stay.
  if (exiting_ || localDataHolds()) return;
  foundation::spawn(exitUnauthenticated(), kArea);
}

QCoro::Task<> SplashScreen::exitUnauthenticated() {
  auto alive = lifetime_.token();
  exiting_ = true;
  std::optional<QString> slug;
  try {
    auto store = scope_.read(lastVitrineStoreProvider);
    slug = co_await store->read();
  } catch (...) {
    // An unreadable memory of the last church is the same as none: the landing is the way on.
    slug.reset();
  }
  if (!alive) co_return;
  exiting_ = false;
  if (!isSignedOut()) co_return;
  auto router = scope_.read(appRouterProvider);
  router->go(slug && !slug->isEmpty() ? AppRoutes::churchVitrinePath(*slug) : QStringLiteral("/market"));
}

void SplashScreen::retry() {
  auto bootstrap = scope_.read(authBootstrapControllerProvider.notifier());
  foundation::spawn(bootstrap->retry(), kArea);
}

void SplashScreen::layoutChildren() {
  // While the window keeps its frame for the home (a signed-in start), the splash is passed on the way and
  // never drawn: its column is measured (its title's faces loaded) only if it is still here when the window
  // paints again.
  const std::shared_ptr<FirstScreenContent> firstScreen = scope_.read(firstScreenContentProvider);
  if (firstScreen->held()) {
    if (!layoutWaits_) {
      layoutWaits_ = true;
      firstScreen->whenShown([self = QPointer<SplashScreen>(this)] {
        if (self) self->layoutChildren();
      });
    }
    return;
  }
  // Across the whole width, centred by its height: the mark and the texts centre themselves in it, and no
  // text is shaped before the title fades in.
  const int columnHeight = column_->columnHeight();
  column_->setGeometry(0, (height() - columnHeight) / 2, width(), columnHeight);
  // Placed when shown (the status watch lays out again then): its texts need no measuring before.
  if (retry_->isHidden()) return;
  const int retryHeight =
      retry_->hasHeightForWidth() ? retry_->heightForWidth(width()) : retry_->sizeHint().height();
  retry_->setGeometry(0, height() - kRetryBottomInset - retryHeight, width(), retryHeight);
}

void SplashScreen::paintEvent(QPaintEvent*) {
  // Painted straight into the window: the painter is clipped to the region being repainted, so a frame of the
  // column fills only the gradient under it, and the first frame allocates no full-window image.
  QPainter painter(this);
  SplashBackdrop::paintBackdrop(painter, QRectF(rect()));
}

void SplashScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
}

}  // namespace halvoren
