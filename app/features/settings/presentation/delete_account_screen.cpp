#include "app/features/settings/presentation/delete_account_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/session/account_exceptions.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/settings/application/delete_account_controller.h"
#include "app/features/settings/presentation/settings_account_screens.h"
#include "app/l10n/settings_account_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kDeleteAccountArea = u"[DeleteAccount]"_s;
constexpr int kDeleteAccountColumnWidth = 560;
constexpr int kPromptMaxWidth = 320;
constexpr double kPromptRadius = 20;
constexpr char32_t kUserGlyph = 0xE4C2;

// The password prompt: a field and Delete, which deletes the account with the typed password (as typed, not
// trimmed). Busy while a deletion runs; a refused password or another failure is shown under the field.
class DeleteAccountPasswordPrompt : public QWidget {
 public:
  DeleteAccountPasswordPrompt(foundation::ProviderContainer* container, const QLocale& locale)
      : container_(container) {
    setObjectName(u"delete-account-password-prompt"_s);
    // It is made before it joins the window: the texts follow the screen's language.
    setLocale(locale);
    const SettingsAccountStrings s = SettingsAccountStrings::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 12);
    column->setSpacing(12);
    auto* title = new KitLabel(
        s.settingsDeleteAccountPasswordTitle(), TextStyles::headline,
        [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
    title->setAlignment(Qt::AlignHCenter);
    title->setMaxLines(0);
    column->addWidget(title);
    auto* text = new KitLabel(
        s.settingsDeleteAccountPasswordText(), TextStyles::footnote,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
    text->setAlignment(Qt::AlignHCenter);
    text->setMaxLines(0);
    column->addWidget(text);
    field_ = new HalvorenTextField(s.settingsDeleteAccountPassword(), &password_, this);
    field_->setObjectName(u"delete-account-password"_s);
    field_->setObscureText(true);
    field_->setShowObscureToggle(true);
    field_->setPasswordLabels(s.settingsDeleteAccountShowPassword(), s.settingsDeleteAccountHidePassword());
    field_->setAutofocus(true);
    // Every change of the text, typed or set, clears a shown error and decides whether Delete is enabled.
    connect(&password_, &TextEditingController::changed, this, [this] {
      if (error_) {
        error_.reset();
        field_->setErrorText(std::nullopt);
      }
      refresh();
    });
    field_->setOnSubmitted([this](const QString&) { submit(); });
    column->addWidget(field_);
    submit_ = new PrimaryButton(s.settingsDeleteAccountConfirm(), this);
    submit_->setObjectName(u"delete-account-password-submit"_s);
    submit_->setDestructive(true);
    column->addWidget(submit_);
    cancel_ = new KitTextButton(this);
    cancel_->setObjectName(u"delete-account-password-cancel"_s);
    cancel_->setText(s.settingsAccountCancel());
    cancel_->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
    column->addWidget(cancel_, 0, Qt::AlignHCenter);
    refresh();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto k = kitColors(this);
    const auto surface = roundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), kPromptRadius);
    p.fillPath(surface, k.bgPrimaryElevated);
    p.setPen(QPen(k.separator, 0.5));
    p.drawPath(surface);
  }

 private:
  void refresh() {
    field_->setEnabled(!busy_);
    submit_->setLoading(busy_);
    if (!busy_ && !password_.text().isEmpty())
      submit_->setOnPressed([this] { submit(); });
    else
      submit_->setOnPressed(nullptr);
    if (busy_)
      cancel_->setOnTap(nullptr);
    else
      cancel_->setOnTap([this] { closeModal(this); });
    fitHeight();
  }

 public:
  // The height for `width`: the error line under the field comes and goes.
  int heightFor(int width) const {
    QLayout* column = layout();
    return column->hasHeightForWidth() ? column->totalHeightForWidth(width)
                                       : column->totalSizeHint().height();
  }

 private:
  // Grows or shrinks around the same centre when the error line comes or goes.
  void fitHeight() {
    if (!isVisible() || width() <= 0) return;
    const int h = heightFor(width());
    if (h == height()) return;
    setGeometry(x(), y() - (h - height()) / 2, width(), h);
  }

  void submit() {
    if (busy_ || password_.text().isEmpty()) return;
    busy_ = true;
    error_.reset();
    field_->setErrorText(std::nullopt);
    refresh();
    foundation::spawn(run(QPointer<DeleteAccountPasswordPrompt>(this), container_, password_.text()),
                      kDeleteAccountArea);
  }

  static QCoro::Task<> run(QPointer<DeleteAccountPasswordPrompt> self,
                           foundation::ProviderContainer* container, QString password) {
    const SettingsAccountStrings s = SettingsAccountStrings::of(self);
    const QString wrong = s.settingsDeleteAccountWrongPassword();
    const QString failed = s.settingsDeleteAccountFailed();
    auto controller = container->read(deleteAccountControllerProvider.notifier());
    std::optional<QString> error;
    try {
      co_await controller->deleteAccount(password);
    } catch (const PasswordRequiredException&) {
      error = wrong;
    } catch (...) {
      error = failed;
    }
    if (!self) co_return;
    if (!error) {
      closeModal(self);
      co_return;
    }
    self->busy_ = false;
    self->error_ = error;
    self->field_->setErrorText(error);
    self->refresh();
  }

  foundation::ProviderContainer* container_;
  TextEditingController password_;
  HalvorenTextField* field_ = nullptr;
  PrimaryButton* submit_ = nullptr;
  KitTextButton* cancel_ = nullptr;
  bool busy_ = false;
  std::optional<QString> error_;
};

QCoro::Task<> showPasswordPrompt(QWidget* context, foundation::ProviderContainer* container) {
  AppOverlay* overlay = AppOverlay::of(context);
  if (!overlay) co_return;
  auto* prompt = new DeleteAccountPasswordPrompt(container, context->locale());
  auto* route = new ModalRoute(prompt, [prompt](QWidget*, QSize area) {
    const int w = std::min(kPromptMaxWidth, area.width() - 60);
    const int h = prompt->heightFor(w);
    prompt->setGeometry((area.width() - w) / 2, (area.height() - h) / 2, w, h);
  });
  route->open(overlay);
  auto closed = route->result();
  co_await closed;
}

KitLabel* paragraph(const QString& text, TextStyle style, KitLabel::ColorOf color, QWidget* parent) {
  auto* label = new KitLabel(text, style, std::move(color), parent);
  label->setMaxLines(0);
  label->setContentsMargins(16, 0, 16, 0);
  return label;
}

}  // namespace

DeleteAccountScreen::DeleteAccountScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"delete-account-screen"_s);
  const SettingsAccountStrings s = SettingsAccountStrings::of(this);
  QPointer<DeleteAccountScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.settingsDeleteAccountTitle());
  bar->topBar()->setOnBack([self] {
    if (self)
      foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kDeleteAccountArea);
  });
  const ScrollPage body = makeScrollPage(
      this, {.maxWidth = kDeleteAccountColumnWidth, .margins = {16, 16, 16, 24}, .spacing = 12});
  const ScrollPage* page = &body;
  const auto primary = [](const QWidget* w) { return kitColors(w).labelPrimary; };
  const auto secondary = [](const QWidget* w) { return kitColors(w).labelSecondary; };
  page->layout->addWidget(paragraph(s.settingsDeleteAccountText(), TextStyles::body, primary, page->column));
  page->layout->addWidget(
      paragraph(s.settingsDeleteAccountRestoreNote(), TextStyles::footnote, secondary, page->column));
  page->layout->addWidget(
      paragraph(s.settingsDeleteAccountMessagesNote(), TextStyles::footnote, secondary, page->column));
  auto* learnMore = new KitTextButton(page->column);
  learnMore->setObjectName(u"delete-account-learn-more"_s);
  learnMore->setText(s.settingsDeleteAccountLearnMore());
  learnMore->setStyle(TextStyles::callout, [](const QWidget* w) { return colors(w).accent; });
  learnMore->setOnTap([self] {
    if (self) self->openLearnMore();
  });
  page->layout->addWidget(learnMore, 0, Qt::AlignLeft);
  page->layout->addSpacing(12);
  row_ = new HalvorenFormRow(QString(), nullptr);
  row_->setObjectName(u"delete-account-row"_s);
  auto* holder = new QWidget(row_);
  auto* line = new QHBoxLayout(holder);
  line->setContentsMargins(0, 0, 0, 0);
  rowText_ = new KitLabel(
      s.settingsDeleteAccountRow(), TextStyles::body, [](const QWidget* w) { return colors(w).destructive; },
      holder);
  rowText_->setAlignment(Qt::AlignHCenter);
  rowSpinner_ = new Spinner(holder);
  rowSpinner_->setObjectName(u"delete-account-row-spinner"_s);
  rowSpinner_->setFixedSize(20, 20);
  line->addWidget(rowText_, 1);
  line->addWidget(rowSpinner_, 0, Qt::AlignCenter);
  row_->setTitleWidget(holder);
  auto* box = new HalvorenFormCard({row_}, page->column);
  box->setCornerRadius(26);
  page->layout->addWidget(box);
  page->layout->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body.area, 1);
  scope_.watch(deleteAccountControllerProvider, [self](const auto&) {
    if (self) self->renderRow();
  });
  renderRow();
}

void DeleteAccountScreen::renderRow() {
  const bool busy = scope_.read(deleteAccountControllerProvider).isLoading();
  rowText_->setVisible(!busy);
  rowSpinner_->setVisible(busy);
  if (busy) {
    row_->setOnTap(nullptr);
    return;
  }
  QPointer<DeleteAccountScreen> self(this);
  foundation::ProviderContainer* container = &scope_.container();
  row_->setOnTap([self, container] {
    if (self) foundation::spawn(confirmAndDelete(self, container), kDeleteAccountArea);
  });
}

void DeleteAccountScreen::openLearnMore() {
  const SettingsAccountLinks links = scope_.read(settingsAccountLinksProvider);
  QUrl page = links.webOrigin;
  page.setPath(links.webOrigin.path() + u"/account/delete"_s);
  if (!links.links || !links.links->openWebPage(page))
    showAppToast(this, SettingsAccountStrings::of(this).settingsDeleteAccountPageFailed(),
                 {.kind = FeedbackKind::error});
}

QCoro::Task<> DeleteAccountScreen::confirmAndDelete(QPointer<DeleteAccountScreen> self,
                                                    foundation::ProviderContainer* container) {
  if (!self) co_return;
  const SettingsAccountStrings s = SettingsAccountStrings::of(self);
  auto confirmed = std::make_shared<bool>(false);
  // Every value the awaited call takes is a named local: g++ 12 mishandles temporaries inside co_await.
  HalvorenDialogOptions options{.chipIcon = Icons::x,
                                .chipColor = colors(self).destructive,
                                .chipForeground = colors(self).onAccent,
                                .onPrimary =
                                    [confirmed](QWidget* dialog) {
                                      *confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = s.settingsAccountCancel()};
  const QString title = s.settingsDeleteAccountConfirmTitle();
  const QString message = s.settingsDeleteAccountConfirmMessage();
  const QString primary = s.settingsDeleteAccountConfirm();
  co_await showHalvorenDialog(self, kUserGlyph, title, message, primary, options);
  if (!self || !*confirmed) co_return;
  AppOverlay* overlay = AppOverlay::of(self);
  const QString failed = s.settingsDeleteAccountFailed();
  auto controller = container->read(deleteAccountControllerProvider.notifier());
  bool passwordRequired = false;
  bool otherFailure = false;
  try {
    co_await controller->deleteAccount(std::nullopt);
  } catch (const PasswordRequiredException&) {
    passwordRequired = true;
  } catch (...) {
    otherFailure = true;
  }
  if (passwordRequired) {
    if (!self) co_return;
    QPointer<QWidget> context(self.data());
    co_await showPasswordPrompt(context, container);
    co_return;
  }
  if (otherFailure) showAppToastVia(overlay, failed, {.kind = FeedbackKind::error});
}

}  // namespace halvoren
