#include "app/features/contacts/presentation/my_qr_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/contacts/application/scan_token_providers.h"
#include "app/features/contacts/presentation/profile_qr_card.h"
#include "app/features/contacts/presentation/share_contact_sheet.h"
#include "app/features/home/application/current_user_profile.h"
#include "app/l10n/contacts_scan_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kMyQrArea = u"[MyQr]"_s;
constexpr char32_t kMyQrShareGlyph = 0xE406;  // share-network
constexpr int kMyQrSidePadding = 16;

}  // namespace

int myQrCardSize(double availableWidth) { return int(std::clamp(availableWidth - 40, 0.0, 280.0)); }

MyQrScreen::MyQrScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"my-qr-screen"_s);
  QPointer<MyQrScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  topBar_ = bar->topBar();
  topBar_->setTitle(ContactsScanStrings::of(this).myQrTitle());
  topBar_->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kMyQrArea);
  });
  body_ = new RebuiltScrollPage(
      {.maxWidth = QWIDGETSIZE_MAX, .margins = {kMyQrSidePadding, 20, kMyQrSidePadding, 20}, .spacing = 0},
      this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body_, 1);
  scope_.watch(currentUserProfileProvider, [self](const auto&) {
    if (self) self->render();
  });
  // Watching keeps the token alive and fresh while the screen is shown; each new one redraws the code.
  scope_.watch(myScanTokenProvider, [self](const auto&) {
    if (self) self->updateToken();
  });
  render();
}

void MyQrScreen::render() {
  const ContactsScanStrings s = ContactsScanStrings::of(this);
  const foundation::AsyncValue<api::UserProfileResponse> profile = scope_.read(currentUserProfileProvider);
  profile_ = profile.valueOrNull() ? std::optional(*profile.valueOrNull()) : std::nullopt;
  const bool failed = !profile_ && profile.hasError() && !profile.isLoading();
  const int size = myQrCardSize(width() - 2 * kMyQrSidePadding);
  if (profile_ == shownProfile_ && failed == shownError_ && (!profile_ || size == shownSize_) && card_) {
    return;
  }
  QPointer<MyQrScreen> self(this);
  if (profile_ && !(shownProfile_ && card_)) {
    auto* share = new GlassIconButton(kMyQrShareGlyph, s.myQrShare());
    share->setObjectName(u"my-qr-share"_s);
    share->setOnTap([self] {
      if (self) self->openShareSheet();
    });
    topBar_->setTrailing(share);
  } else if (!profile_) {
    topBar_->setTrailing(nullptr);
  }
  shownProfile_ = profile_;
  shownError_ = failed;
  shownSize_ = size;
  card_ = nullptr;
  const ScrollPage page = body_->begin(!profile_);
  QVBoxLayout* column = page.layout;
  if (failed) {
    auto* text = new KitLabel(
        s.myQrUnderConstruction(), TextStyles::body, [](const QWidget* w) { return colors(w).textPrimary; },
        page.column);
    text->setObjectName(u"my-qr-error"_s);
    text->setMaxLines(0);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
  } else if (!profile_) {
    auto* spinner = new Spinner(page.column);
    spinner->setObjectName(u"my-qr-loading"_s);
    spinner->setFixedSize(28, 28);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
  } else {
    const foundation::AsyncValue<std::optional<QString>> token = scope_.read(myScanTokenProvider);
    const std::optional<QString> current = token.valueOrNull() ? *token.valueOrNull() : std::nullopt;
    card_ = new ProfileQrCard(*profile_, size, current, page.column);
    column->addWidget(card_, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    auto* note = new KitLabel(
        s.myQrNote(), TextStyles::footnote, [](const QWidget* w) { return colors(w).textSecondary; },
        page.column);
    note->setMaxLines(0);
    note->setAlignment(Qt::AlignHCenter);
    column->addWidget(note);
    column->addSpacing(20);
    auto* shareLink = new PrimaryButton(s.myQrShareLink(), page.column);
    shareLink->setObjectName(u"my-qr-share-link"_s);
    shareLink->setOnPressed([self] {
      if (self) self->openShareSheet();
    });
    column->addWidget(shareLink);
  }
  body_->end();
}

void MyQrScreen::updateToken() {
  if (!card_) return;
  const foundation::AsyncValue<std::optional<QString>> token = scope_.read(myScanTokenProvider);
  card_->setScanToken(token.valueOrNull() ? *token.valueOrNull() : std::nullopt);
}

void MyQrScreen::openShareSheet() {
  if (!profile_) return;
  foundation::spawn(showShareContactSheet(this, scope_.container(), *profile_), kMyQrArea);
}

void MyQrScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (profile_ && myQrCardSize(width() - 2 * kMyQrSidePadding) != shownSize_) render();
}

void MyQrScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
