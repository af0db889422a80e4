#include "app/features/membership/presentation/church_join_sheet.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/deeplink/pending_church_join.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/cards/documents_card.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/core/utils/external_links.h"
#include "app/features/membership/application/church_join_coordinator.h"
#include "app/features/membership/application/join_documents_providers.h"
#include "app/features/membership/domain/registration_outcome_args.h"
#include "app/features/membership/presentation/registration_outcome_screen.h"
#include "app/l10n/church_join_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kChurchJoinArea = u"[ChurchJoin]"_s;

KitLabel* sheetText(const QString& text, TextStyle style, KitLabel::ColorOf color, QWidget* parent) {
  auto* label = new KitLabel(text, style, std::move(color), parent);
  label->setMaxLines(0);
  return label;
}

}  // namespace

void showChurchJoinSheet(QWidget* context, foundation::ProviderContainer& container, QString churchName,
                         QString slug) {
  foundation::ProviderContainer* c = &container;
  const QString title = ChurchJoinStrings::of(context).churchJoinSheetTitle(churchName);
  openHalvorenSheet(
      context,
      [c, churchName, slug](QWidget* sheet) -> QWidget* {
        return new ChurchJoinSheetView(*c, churchName, slug, sheet);
      },
      title);
}

ChurchJoinSheetView::ChurchJoinSheetView(foundation::ProviderContainer& container, QString churchName,
                                         QString slug, QWidget* parent)
    : QWidget(parent), scope_(container, this), churchName_(std::move(churchName)), slug_(std::move(slug)) {
  setObjectName(u"church-join-sheet"_s);
  const ChurchJoinStrings s = ChurchJoinStrings::of(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 0, 16, 16);
  layout->setSpacing(12);
  layout->addWidget(sheetText(
      s.churchJoinSheetText(churchName_), TextStyles::callout,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, this));
  documentsSlot_ = new QWidget(this);
  auto* slotLayout = new QVBoxLayout(documentsSlot_);
  slotLayout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(documentsSlot_, 1);
  messageLabel_ = sheetText(
      QString(), TextStyles::footnoteMedium, [](const QWidget* w) { return colors(w).error; }, this);
  messageLabel_->setObjectName(u"church-join-message"_s);
  messageLabel_->hide();
  layout->addWidget(messageLabel_);
  cta_ = new PrimaryButton(s.churchJoinAsGuest(), this);
  cta_->setObjectName(u"church-join-confirm"_s);
  layout->addWidget(cta_);

  QPointer<ChurchJoinSheetView> self(this);
  // The first call comes back at once, inside the constructor: render after it.
  scope_.watch(joinDocumentsProvider(slug_), [self](const auto&) {
    if (self)
      QMetaObject::invokeMethod(
          self,
          [self] {
            if (self) self->render();
          },
          Qt::QueuedConnection);
  });
  render();
}

ChurchJoinSheetView::~ChurchJoinSheetView() { lifetime_.end(); }

void ChurchJoinSheetView::render() {
  const foundation::AsyncValue<QList<JoinDocument>> docs = scope_.read(joinDocumentsProvider(slug_));
  documents_ = docs.valueOrNull() ? std::optional<QList<JoinDocument>>(*docs.valueOrNull()) : std::nullopt;
  rebuildDocuments();
  updateCta();
}

void ChurchJoinSheetView::rebuildDocuments() {
  if (documentsView_) {
    // A rebuild may start inside a handler of the old view: it leaves now and is deleted afterwards.
    documentsView_->hide();
    documentsView_->setParent(nullptr);
    documentsView_->deleteLater();
    documentsView_ = nullptr;
  }
  const ChurchJoinStrings s = ChurchJoinStrings::of(this);
  QPointer<ChurchJoinSheetView> self(this);
  const foundation::AsyncValue<QList<JoinDocument>> docs = scope_.read(joinDocumentsProvider(slug_));
  auto* view = new QWidget(documentsSlot_);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  if (!documents_ && docs.isLoading()) {
    column->addSpacing(28);
    auto* spinner = new Spinner(view);
    spinner->setObjectName(u"church-join-loading"_s);
    spinner->setFixedSize(28, 28);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addSpacing(28);
  } else if (!documents_) {
    KitLabel* failed = sheetText(
        s.churchJoinDocumentsFailed(), TextStyles::callout,
        [](const QWidget* w) { return kitColors(w).labelPrimary; }, view);
    failed->setObjectName(u"church-join-docs-error"_s);
    failed->setAlignment(Qt::AlignHCenter);
    column->addWidget(failed);
    auto* retry = new KitTextButton(view);
    retry->setObjectName(u"church-join-retry"_s);
    retry->setText(s.churchJoinRetry());
    retry->setOnTap([self] {
      if (self) self->scope_.container().invalidate(joinDocumentsProvider(self->slug_));
    });
    column->addWidget(retry, 0, Qt::AlignHCenter);
  } else if (!documents_->isEmpty()) {
    QList<DocumentConsentItem> items;
    for (const JoinDocument& d : *documents_) {
      DocumentConsentItem item;
      item.title = d.title;
      item.consented = accepted_.contains(d.kind);
      item.key = u"church-join-consent-"_s + d.kind;
      const QString kind = d.kind;
      if (submitting_) {
        item.onChanged = [](bool) {};
      } else {
        item.onChanged = [self, kind](bool value) {
          if (self) self->toggle(kind, value);
        };
      }
      const QString renderPath = d.renderPath;
      item.onTitleTap = [self, renderPath] {
        if (!self) return;
        const QString language = textsLocaleName(self);
        self->scope_.read(deepLinkExternalLinksProvider)
            ->openJoinDocument(legalLangCode(language), renderPath);
      };
      items.append(std::move(item));
    }
    column->addWidget(new DocumentsCard(items, view));
  }
  documentsView_ = view;
  documentsSlot_->layout()->addWidget(view);
}

void ChurchJoinSheetView::updateCta() {
  messageLabel_->setVisible(message_.has_value());
  if (message_) messageLabel_->setText(*message_);
  cta_->setLoading(submitting_);
  const bool ready = documents_ && !submitting_ && allRequiredJoinDocumentsAccepted(*documents_, accepted_);
  QPointer<ChurchJoinSheetView> self(this);
  cta_->setOnPressed(ready ? std::function<void()>([self] {
    if (self) foundation::spawn(self->confirm(), kChurchJoinArea);
  })
                           : std::function<void()>());
}

void ChurchJoinSheetView::toggle(const QString& kind, bool value) {
  if (submitting_) return;
  message_.reset();
  if (value) {
    accepted_.insert(kind);
  } else {
    accepted_.remove(kind);
  }
  rebuildDocuments();
  updateCta();
}

QCoro::Task<> ChurchJoinSheetView::confirm() {
  if (!documents_ || submitting_ || !allRequiredJoinDocumentsAccepted(*documents_, accepted_)) co_return;
  // Every ticked document goes, required or not, in the order of the list.
  QList<ConsentChoice> consents;
  for (const JoinDocument& d : *documents_) {
    if (accepted_.contains(d.kind)) consents.append(consentChoiceOf(d));
  }
  foundation::ProviderContainer* container = &scope_.container();
  auto router = container->read(appRouterProvider);
  const QString churchName = churchName_;
  const QString slug = slug_;

  if (container->read(authStateControllerProvider).kind() == AuthState::Kind::Unauthenticated) {
    auto pending = container->read(pendingChurchJoinProvider.notifier());
    pending->setState(PendingChurchJoinRequest{std::nullopt, churchName, slug});
    pending->acceptConsents(consentItemsOf(consents));
    container->read(pendingAuthReturnProvider.notifier())->setState(AppRoutes::churchVitrinePath(slug));
    closeHalvorenSheet(this, true);
    foundation::spawn(router->push(u"/auth/phone"_s), kChurchJoinArea);
    co_return;
  }

  auto alive = lifetime_.token();
  submitting_ = true;
  message_.reset();
  rebuildDocuments();
  updateCta();
  auto coordinator = container->read(churchJoinCoordinatorProvider);
  std::optional<QString> failure;
  try {
    co_await coordinator->joinAsGuest(consents, slug);
  } catch (const ChurchJoinException& e) {
    failure = alive ? churchJoinFailureText(e.reason(), this) : QString();
  } catch (...) {
    // Joined or not, the move into the church did not finish: the user may try again.
    failure = alive ? churchJoinFailureText(std::nullopt, this) : QString();
  }
  if (!alive) co_return;
  submitting_ = false;
  if (!failure) {
    closeHalvorenSheet(this, true);
    router->go(u"/registration/outcome"_s,
               std::make_shared<const RegistrationOutcomeArgs>(RegistrationOutcomeArgs{
                   RegistrationOutcomeKind::joined, churchName, slug, false, std::nullopt}));
    co_return;
  }
  message_ = *failure;
  rebuildDocuments();
  updateCta();
}

}  // namespace halvoren
