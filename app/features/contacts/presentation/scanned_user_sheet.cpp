#include "app/features/contacts/presentation/scanned_user_sheet.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/glass/glass_action_tile.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/contacts/application/public_user_providers.h"
#include "app/features/contacts/presentation/scanned_user_texts.h"
#include "app/l10n/contacts_detail_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kScannedArea = u"[ScannedUser]"_s;
constexpr char32_t kScannedChatGlyph = 0xE15C;  // chat-circle
constexpr char32_t kScannedAddGlyph = 0xE4D4;   // user-plus

KitLabel* scannedLine(const QString& text, TextStyle style, bool secondary, int lines, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setAlignment(Qt::AlignHCenter);
  label->setMaxLines(lines);
  return label;
}

// The avatar, the name and the handle of a public profile.
void addIdentity(const PublicUserProfile& user, QVBoxLayout* column, QWidget* parent) {
  auto* avatar = new HalvorenAvatar(publicUserDisplayName(user), qint64(qHash(user.username)), 96, parent);
  avatar->setAvatarUrl(user.avatarUrl);
  avatar->setThumbSize(240);
  avatar->setOpensViewer(user.avatarUrl.has_value());
  column->addWidget(avatar, 0, Qt::AlignHCenter);
  column->addSpacing(12);
  auto* name = scannedLine(publicUserDisplayName(user), TextStyle{22, QFont::Bold}, false, 2, parent);
  name->setObjectName(u"scanned-user-name"_s);
  column->addWidget(name);
  column->addSpacing(2);
  column->addWidget(scannedLine(u"@"_s + user.username, TextStyles::callout, true, 1, parent));
}

bool isNotFound(const std::exception_ptr& failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const PublicUserException& e) {
    return e.reason() == PublicUserErrorReason::notFound;
  } catch (...) {
  }
  return false;
}

// The failure of a profile fetch: the text, "Retry" unless the profile does not exist, and "Close" where
// given.
QWidget* errorView(const std::exception_ptr& failure, std::function<void()> retry,
                   std::function<void()> close, QWidget* parent) {
  const ContactsDetailStrings s = ContactsDetailStrings::of(parent);
  auto* box = new QWidget(parent);
  box->setObjectName(u"scanned-user-error"_s);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 20, 0, 20);
  column->setSpacing(0);
  const bool notFound = isNotFound(failure);
  column->addWidget(scannedLine(notFound ? s.scannedUserNotFound() : s.scannedUserLoadFailed(),
                                TextStyles::body, false, 3, box));
  if (!notFound) {
    column->addSpacing(20);
    auto* again = new PrimaryButton(s.scannedUserRetry(), box);
    again->setObjectName(u"scanned-user-retry"_s);
    again->setOnTap(std::move(retry));
    column->addWidget(again);
  }
  if (close) {
    column->addSpacing(8);
    auto* closeButton = new KitTextButton(box);
    closeButton->setObjectName(u"scanned-user-close"_s);
    closeButton->setText(s.scannedUserClose());
    closeButton->setStyle(TextStyles::bodyMedium, [](const QWidget* w) { return colors(w).accent; });
    closeButton->setOnTap(std::move(close));
    column->addWidget(closeButton, 0, Qt::AlignHCenter);
  }
  return box;
}

QWidget* spinnerBox(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 28, 0, 28);
  column->addWidget(new Spinner(box), 0, Qt::AlignHCenter);
  return box;
}

// The sheet's body: it follows the profile's fetch and closes with the first result that is not `failed`.
class ScannedUserSheetBody : public QWidget {
 public:
  ScannedUserSheetBody(foundation::ProviderContainer& container, QString username, QWidget* parent)
      : QWidget(parent), scope_(container, this), username_(std::move(username)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 24);
    stack_ = new QStackedWidget(this);
    column->addWidget(stack_);
    QPointer<ScannedUserSheetBody> self(this);
    scope_.watch(resolvePublicUserProvider(username_), [self](const auto&) {
      if (self) self->render();
    });
    render();
  }

 private:
  void render() {
    const foundation::AsyncValue<PublicUserProfile> value = scope_.read(resolvePublicUserProvider(username_));
    QPointer<ScannedUserSheetBody> self(this);
    QWidget* page = nullptr;
    if (const PublicUserProfile* user = value.valueOrNull(); user && !value.isLoading()) {
      page = new ScannedUserCard(
          scope_.container(), *user,
          [self](AddScannedContactResult result) {
            if (!self) return;
            if (result == AddScannedContactResult::failed) {
              const ScannedUserToast toast = scannedUserToast(self, result);
              showAppToast(self, toast.text, {.kind = toast.kind});
              return;
            }
            closeHalvorenSheet(self.data(), result);
          },
          stack_);
    } else if (value.hasError() && !value.isLoading()) {
      page = errorView(
          value.error(),
          [self] {
            if (self) self->scope_.container().invalidate(resolvePublicUserProvider(self->username_));
          },
          [self] {
            if (!self) return;
            if (auto* route = ModalRoute::of(self)) route->close();
          },
          stack_);
    } else {
      page = spinnerBox(stack_);
    }
    while (stack_->count() > 0) delete stack_->widget(0);
    stack_->addWidget(page);
  }

  foundation::ConsumerScope scope_;
  QString username_;
  QStackedWidget* stack_ = nullptr;
};

}  // namespace

ScannedUserCard::ScannedUserCard(foundation::ProviderContainer& container, PublicUserProfile user,
                                 std::function<void(AddScannedContactResult)> onResult, QWidget* parent)
    : QWidget(parent), scope_(container, this), user_(std::move(user)), onResult_(std::move(onResult)) {
  setObjectName(u"scanned-user-card"_s);
  const ContactsDetailStrings s = ContactsDetailStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  addIdentity(user_, column, this);
  column->addSpacing(20);
  auto* tiles = new QWidget(this);
  auto* row = new QHBoxLayout(tiles);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* add = new GlassActionTile(kScannedAddGlyph, s.personProfileAddToContacts(), tiles);
  add->setObjectName(u"scanned-user-add"_s);
  addTile_ = add;
  row->addWidget(add, 1);
  auto* message = new GlassActionTile(kScannedChatGlyph, s.personProfileMessage(), tiles);
  message->setObjectName(u"scanned-user-message"_s);
  row->addWidget(message, 1);
  column->addWidget(tiles);
  column->addSpacing(12);
  column->addWidget(scannedLine(s.scannedUserNote(), TextStyles::footnote, true, 4, this));
  QPointer<ScannedUserCard> self(this);
  scope_.watch(addScannedContactProvider, [self](const auto&) {
    if (self) self->render();
  });
  render();
}

void ScannedUserCard::render() {
  auto* add = static_cast<GlassActionTile*>(addTile_);
  if (scope_.read(addScannedContactProvider) == AddScannedContactPhase::loading) {
    add->setOnTap({});
    return;
  }
  QPointer<ScannedUserCard> self(this);
  add->setOnTap([self] {
    if (self) foundation::spawn(runAdd(self, &self->scope_.container(), self->user_), kScannedArea);
  });
}

QCoro::Task<> ScannedUserCard::runAdd(QPointer<ScannedUserCard> self,
                                      foundation::ProviderContainer* container, PublicUserProfile user) {
  auto adder = container->read(addScannedContactProvider.notifier());
  auto adding = adder->add(std::move(user));
  const AddScannedContactResult result = co_await adding;
  if (self && self->onResult_) self->onResult_(result);
}

QCoro::Task<std::optional<AddScannedContactResult>> showScannedUserSheet(
    QWidget* context, foundation::ProviderContainer& container, QString username) {
  foundation::ProviderContainer* c = &container;
  SheetContentBuilder content = [c, username](QWidget* sheet) -> QWidget* {
    return new ScannedUserSheetBody(*c, username, sheet);
  };
  auto sheet = showHalvorenSheet<AddScannedContactResult>(context, std::move(content), QString());
  co_return co_await sheet;
}

DeepLinkProfileScreen::DeepLinkProfileScreen(foundation::ProviderContainer& container, QString username,
                                             QWidget* parent)
    : QWidget(parent), scope_(container, this), username_(std::move(username)) {
  setObjectName(u"linked-profile"_s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(ContactsDetailStrings::of(this).personProfileTitle());
  QPointer<DeepLinkProfileScreen> self(this);
  bar->topBar()->setOnBack([self] {
    if (!self) return;
    auto router = self->scope_.read(appRouterProvider);
    if (router->canPop()) {
      router->pop();
      return;
    }
    const bool signedOut =
        self->scope_.read(authStateControllerProvider).kind() == AuthState::Kind::Unauthenticated;
    router->go(signedOut ? u"/market"_s : u"/home"_s);
  });
  column->addWidget(bar);
  ScrollPage page = makeScrollPage(this, {.maxWidth = 560, .margins = {16, 24, 16, 24}, .spacing = 0});
  body_ = new QStackedWidget(page.column);
  page.layout->addWidget(body_);
  page.layout->addStretch(1);
  column->addWidget(page.area, 1);
  const auto rerender = [self](const auto&) {
    if (self) self->render();
  };
  scope_.watch(resolvePublicUserProvider(username_), rerender);
  scope_.watch(authStateControllerProvider, rerender);
  render();
}

void DeepLinkProfileScreen::render() {
  const foundation::AsyncValue<PublicUserProfile> value = scope_.read(resolvePublicUserProvider(username_));
  QPointer<DeepLinkProfileScreen> self(this);
  QWidget* page = nullptr;
  const PublicUserProfile* user = value.valueOrNull();
  if (user && !value.isLoading()) {
    if (scope_.read(authStateControllerProvider).kind() == AuthState::Kind::Unauthenticated) {
      const ContactsDetailStrings s = ContactsDetailStrings::of(this);
      page = new QWidget(body_);
      auto* column = new QVBoxLayout(page);
      column->setContentsMargins(0, 0, 0, 0);
      column->setSpacing(0);
      addIdentity(*user, column, page);
      column->addSpacing(24);
      auto* signIn = new PrimaryButton(s.scannedUserSignInToAdd(), page);
      signIn->setObjectName(u"scanned-user-sign-in"_s);
      signIn->setOnTap([self] {
        if (!self) return;
        foundation::ProviderContainer& c = self->scope_.container();
        c.read(pendingAuthReturnProvider.notifier())
            ->setState(AppRoutes::deepLinkProfilePath(self->username_));
        c.read(appRouterProvider)->go(u"/auth/phone"_s);
      });
      column->addWidget(signIn);
      column->addSpacing(12);
      column->addWidget(scannedLine(s.scannedUserNote(), TextStyles::footnote, true, 4, page));
    } else {
      page = new ScannedUserCard(
          scope_.container(), *user,
          [self](AddScannedContactResult result) {
            if (!self) return;
            const ScannedUserToast toast = scannedUserToast(self, result);
            showAppToast(self, toast.text, {.kind = toast.kind});
          },
          body_);
    }
  } else if (value.hasError() && !value.isLoading()) {
    page = errorView(
        value.error(),
        [self] {
          if (self) self->scope_.container().invalidate(resolvePublicUserProvider(self->username_));
        },
        {}, body_);
  } else {
    page = spinnerBox(body_);
  }
  while (body_->count() > 0) delete body_->widget(0);
  body_->addWidget(page);
}

}  // namespace halvoren
