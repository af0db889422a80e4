#include "app/features/contacts/presentation/scan_qr_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/platform/qr_scanner_provider.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/contacts/application/scan_flow_providers.h"
#include "app/features/contacts/presentation/contacts_glyphs.h"
#include "app/features/contacts/presentation/scan_glyph_view.h"
#include "app/l10n/contacts_scan_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kScanQrArea = u"[ScanQr]"_s;

}  // namespace

ScanQrScreen::ScanQrScreen(foundation::ProviderContainer& container, ScanQrMode mode, QWidget* parent)
    : QWidget(parent), scope_(container, this), mode_(mode), scanner_(container.read(qrScannerProvider)) {
  setObjectName(u"scan-qr-screen"_s);
  const ContactsScanStrings s = ContactsScanStrings::of(this);
  QPointer<ScanQrScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.scanQrTitle());
  bar->topBar()->setOnBack([self] {
    if (self) self->back();
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  // No camera scanner here: the notice takes the viewfinder's place.
  auto* notice = new QWidget(this);
  notice->setObjectName(u"scan-qr-notice"_s);
  auto* noticeLayout = new QVBoxLayout(notice);
  noticeLayout->setContentsMargins(32, 0, 32, 0);
  noticeLayout->setSpacing(16);
  noticeLayout->addStretch(1);
  noticeLayout->addWidget(new ScanGlyphView(ContactsGlyphs::qrCode, 62, notice), 0, Qt::AlignHCenter);
  auto* text = new KitLabel(
      s.scanQrUnavailable(), TextStyles::body, [](const QWidget* w) { return colors(w).textSecondary; },
      notice);
  text->setMaxLines(0);
  text->setAlignment(Qt::AlignHCenter);
  noticeLayout->addWidget(text);
  noticeLayout->addStretch(1);
  layout->addWidget(notice, 1);

  detections_ = scanner_->detections().listen([self](const std::optional<QString>& raw) {
    if (self) self->handleScannedText(raw);
  });
  foundation::spawn(scanner_->start(), kScanQrArea);
}

ScanQrScreen::~ScanQrScreen() {
  lifetime_.end();
  detections_.cancel();
}

void ScanQrScreen::handleScannedText(const std::optional<QString>& raw) {
  if (busy_) return;
  const ScanTextRoute route = routeScannedText(raw, mode_);
  switch (route.kind) {
    case ScanTextRoute::Kind::scanJoin:
      busy_ = true;
      foundation::spawn(showScannedToken(route.value), kScanQrArea);
      return;
    case ScanTextRoute::Kind::linkTarget:
      busy_ = true;
      foundation::spawn(openLinkTarget(route.value), kScanQrArea);
      return;
    case ScanTextRoute::Kind::userLink:
      busy_ = true;
      foundation::spawn(showResult(route.value), kScanQrArea);
      return;
    case ScanTextRoute::Kind::foreign:
      break;
  }
  showAppToast(this, ContactsScanStrings::of(this).scanQrNotHalvorenLink(), {.kind = FeedbackKind::error});
}

QCoro::Task<> ScanQrScreen::showScannedToken(QString token) {
  auto alive = lifetime_.token();
  auto scanner = scanner_;
  co_await scanner->stop();
  if (!alive) co_return;
  foundation::ProviderContainer* container = &scope_.container();
  auto router = container->read(appRouterProvider);
  // Named, not a temporary of the awaiting expression: g++ 12 destroys those twice.
  const QString location = AppRoutes::contactScanJoinPath(token);
  const std::any result = co_await router->push(location);
  if (!alive) co_return;
  const qint64* chatId = std::any_cast<qint64>(&result);
  if (!chatId) {
    busy_ = false;
    co_await scanner->start();
    co_return;
  }
  // The chat takes the scanner's place.
  const ScanChatOpener open = container->read(scanChatOpenerProvider);
  if (open) co_await open(container, this, *chatId, ScanChatOpenMode::replace);
}

QCoro::Task<> ScanQrScreen::openLinkTarget(QString location) {
  auto alive = lifetime_.token();
  auto scanner = scanner_;
  co_await scanner->stop();
  if (!alive) co_return;
  co_await adaptivePush(scope_.container(), this, location);
  if (!alive) co_return;
  busy_ = false;
  co_await scanner->start();
}

QCoro::Task<> ScanQrScreen::showResult(QString username) {
  auto alive = lifetime_.token();
  auto scanner = scanner_;
  co_await scanner->stop();
  if (!alive) co_return;
  foundation::ProviderContainer* container = &scope_.container();
  if (mode_.returnUsername) {
    // busy_ stays set: the screen is on its way out.
    container->read(appRouterProvider)->pop(std::any(username));
    co_return;
  }
  const ScannedUserSheetOpener openSheet = container->read(scannedUserSheetOpenerProvider);
  std::optional<ScannedUserSheetResult> result;
  if (openSheet) result = co_await openSheet(this, username);
  if (!alive) co_return;
  if (result) {
    const ContactsScanStrings s = ContactsScanStrings::of(this);
    switch (*result) {
      case ScannedUserSheetResult::added:
        showAppToast(this, s.scanQrAdded(), {.kind = FeedbackKind::success});
        break;
      case ScannedUserSheetResult::alreadyExists:
        showAppToast(this, s.scanQrAlreadyExists(), {.kind = FeedbackKind::info});
        break;
      case ScannedUserSheetResult::self:
        showAppToast(this, s.scanQrOwnCard(), {.kind = FeedbackKind::info});
        break;
      case ScannedUserSheetResult::notLinkable:
        showAppToast(this, s.scanQrNotLinkable(), {.kind = FeedbackKind::info});
        break;
    }
  }
  busy_ = false;
  co_await scanner->start();
}

void ScanQrScreen::back() {
  auto router = scope_.read(appRouterProvider);
  if (router->canPop()) {
    router->pop();
  } else {
    router->go(u"/home"_s);
  }
}

void ScanQrScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
