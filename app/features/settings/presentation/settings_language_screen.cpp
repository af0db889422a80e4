#include "app/features/settings/presentation/settings_language_screen.h"

#include "app/core/errors/breadcrumb_buffer.h"
#include "app/core/errors/error_providers.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/preferences/language_providers.h"
#include "app/core/preferences/locale_controller.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/settings/presentation/settings_glyphs.h"
#include "app/l10n/settings_shell_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <exception>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kLanguageArea = u"[Settings]"_s;

struct Language {
  const char16_t* code;
  const char16_t* name;
};

constexpr Language kSelectable[] = {{u"ru", u"Русский"}, {u"en", u"English"}};
constexpr Language kComingSoon[] = {{u"es", u"Español"},  {u"pt", u"Português"}, {u"de", u"Deutsch"},
                                    {u"fr", u"Français"}, {u"it", u"Italiano"},  {u"zh", u"中文"},
                                    {u"ar", u"العربية"}};

// The bold check mark of the language in effect.
class CheckMark : public QWidget {
 public:
  explicit CheckMark(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(20, 20); }
  QSize sizeHint() const override { return QSize(20, 20); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintIcon(painter, QRectF(rect()), SettingsGlyphs::check, 20, colors(this).accent, IconStyle::bold);
  }
};

CheckMark* checkMark() {
  auto* check = new CheckMark;
  check->setObjectName(u"settings-language-check"_s);
  return check;
}

QString errorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return u"unknown error"_s;
  }
}

}  // namespace

SettingsLanguageScreen::SettingsLanguageScreen(foundation::ProviderContainer& container,
                                               std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), scope_(container, this), onClose_(std::move(onClose)) {
  setObjectName(u"settings-language-screen"_s);
  QPointer<SettingsLanguageScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->setObjectName(u"settings-language-bar"_s);
  bar->topBar()->setTitle(SettingsShellStrings::of(this).settingsLanguageTitle());
  bar->topBar()->setOnBack([self] {
    if (self) self->back();
  });
  body_ = new RebuiltScrollPage({.maxWidth = 600, .margins = {16, 24, 16, 24}, .spacing = 0}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body_, 1);
  scope_.watch(screenLanguageCodeProvider, [self](const QString&) {
    if (self) self->render();
  });
  render();
}

void SettingsLanguageScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    if (auto* bar = findChild<HalvorenAppBar*>(u"settings-language-bar"_s))
      bar->topBar()->setTitle(SettingsShellStrings::of(this).settingsLanguageTitle());
    render();
  }
}

void SettingsLanguageScreen::back() {
  if (onClose_) {
    onClose_();
    return;
  }
  foundation::spawn(BackNavigation::popOrHome(scope_.container(), this), kLanguageArea);
}

void SettingsLanguageScreen::render() {
  const SettingsShellStrings s = SettingsShellStrings::of(this);
  const QString current = scope_.read(screenLanguageCodeProvider);
  if (!rows_.isEmpty()) {
    // The rows stay: rows built again would take the keyboard from the row the member pressed, and a reader
    // would hear it move (or a row already gone) before it lands.
    for (const auto& [code, row] : rows_) {
      const bool chosen = current.startsWith(code);
      if (!row || chosen == (code == checked_)) continue;
      row->setChoice(chosen);
      row->setValueWidget(chosen ? checkMark() : nullptr);
      if (chosen) checked_ = code;
    }
    for (const QPointer<HalvorenFormRow>& row : soon_) {
      if (row) row->setValue(s.settingsLanguageSoon());
    }
    return;
  }
  const ScrollPage page = body_->begin(false);
  QPointer<SettingsLanguageScreen> self(this);
  QList<QWidget*> selectable;
  for (const Language& language : kSelectable) {
    const QString code = QString::fromUtf16(language.code);
    auto* row = new HalvorenFormRow(QString::fromUtf16(language.name));
    row->setObjectName(u"settings-language-"_s + code);
    row->setChoice(current.startsWith(code));
    if (current.startsWith(code)) {
      row->setValueWidget(checkMark());
      checked_ = code;
    }
    row->setOnTap([self, code] {
      if (self) self->choose(code);
    });
    selectable.append(row);
    rows_.append({code, row});
  }
  page.layout->addWidget(new HalvorenFormCard(selectable, page.column));
  page.layout->addSpacing(24);
  QList<QWidget*> soon;
  for (const Language& language : kComingSoon) {
    auto* title = new KitLabel(QString::fromUtf16(language.name), TextStyles::body,
                               [](const QWidget* w) { return kitColors(w).labelSecondary; });
    auto* row = new HalvorenFormRow;
    row->setTitleWidget(title);
    row->setValue(s.settingsLanguageSoon());
    row->setObjectName(u"settings-language-soon-"_s + QString::fromUtf16(language.code));
    soon.append(row);
    soon_.append(row);
  }
  page.layout->addWidget(new HalvorenFormCard(soon, page.column));
  body_->end();
}

void SettingsLanguageScreen::choose(const QString& code) {
  const QString failure = SettingsShellStrings::of(this).settingsSaveFailed();
  foundation::spawn(
      persistLocale(&scope_.container(), QPointer<AppOverlay>(AppOverlay::of(this)), failure, code),
      kLanguageArea);
  if (!onClose_) foundation::spawn(BackNavigation::popOrHome(scope_.container(), this), kLanguageArea);
}

QCoro::Task<> SettingsLanguageScreen::persistLocale(foundation::ProviderContainer* container,
                                                    QPointer<AppOverlay> overlay, QString failureText,
                                                    QString code) {
  std::shared_ptr<BreadcrumbBuffer> breadcrumbs = container->read(breadcrumbBufferProvider);
  std::exception_ptr failure;
  try {
    std::shared_ptr<LocaleController> controller = container->read(localeControllerProvider.notifier());
    // A named value and task: the locale must not be a temporary of an awaited expression that throws.
    const AppLocale locale{code};
    QCoro::Task<> stored = controller->setLocale(locale);
    co_await std::move(stored);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  if (breadcrumbs)
    breadcrumbs->add(u"ERROR"_s, u"locale write failed ("_s + code + u"): "_s + errorText(failure));
  if (overlay) showAppToastVia(overlay, failureText, {.kind = FeedbackKind::error});
}

}  // namespace halvoren
