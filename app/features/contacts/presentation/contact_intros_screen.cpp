#include "app/features/contacts/presentation/contact_intros_screen.h"

#include "app/core/errors/failure_text.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_glyph.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/contacts/application/contact_intro_providers.h"
#include "app/l10n/contacts_intros_strings.h"
#include "app/l10n/errors_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QKeySequence>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kIntrosArea = u"[ContactIntros]"_s;
constexpr int kIntroAvatarSize = 62;
constexpr int kIntroAvatarThumb = 96;
constexpr double kIntroCardBoxRadius = 16;
constexpr char32_t kHandshakeGlyph = 0xE582;

// A rounded card on the card surface.
class IntroCardBox : public QWidget {
 public:
  explicit IntroCardBox(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kIntroCardBoxRadius, kIntroCardBoxRadius);
    p.fillPath(path, colors(this).card);
  }
};

KitLabel* introText(const QString& value, TextStyle style, KitLabel::ColorOf color, QWidget* parent) {
  auto* label = new KitLabel(value, style, std::move(color), parent);
  label->setMaxLines(0);
  return label;
}

QString introCardName(const InboundIntro& intro, const QWidget* context) {
  const QString name = intro.displayName();
  return name.trimmed().isEmpty() ? ContactsIntrosStrings::of(context).introContactFallbackName() : name;
}

}  // namespace

QString inboundIntroActionError(const ContactIntroException& failure, const QWidget* context) {
  const ContactsIntrosStrings s = ContactsIntrosStrings::of(context);
  switch (failure.reason()) {
    case ContactIntroErrorReason::notFound:
    case ContactIntroErrorReason::notPending:
      return s.introRequestGone();
    case ContactIntroErrorReason::unauthorized:
    case ContactIntroErrorReason::unknown:
      return failureText(failure.cause(), failure.serverMessage(),
                         ErrorsStrings::of(context).errorsCheckConnection(), s.introRequestFailed());
    default:
      break;
  }
  return s.introRequestFailed();
}

namespace {

QCoro::Task<> refreshInboundIntros(foundation::ProviderContainer* container) {
  co_await container->read(inboundIntrosControllerProvider.notifier())->refresh();
}

}  // namespace

InboundIntrosScreen::InboundIntrosScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"intro-requests-screen"_s);
  QPointer<InboundIntrosScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(ContactsIntrosStrings::of(this).introRequestsTitle());
  bar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kIntrosArea);
  });
  body_ = new RebuiltScrollPage({.maxWidth = 640, .margins = {16, 16, 16, 24}, .spacing = 12}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  auto* pull = new PullToRefresh(this);
  pull->setBody(body_);
  pull->setShortcutScope(this);
  foundation::ProviderContainer* c = &container;
  pull->setOnRefresh([c] { return refreshInboundIntros(c); });
  layout->addWidget(pull, 1);
  scope_.watch(inboundIntrosControllerProvider, [self](const auto&) {
    if (self) self->render();
  });
  render();
}

InboundIntrosScreen::~InboundIntrosScreen() { lifetime_.end(); }

void InboundIntrosScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

QCoro::Task<> InboundIntrosScreen::refresh() { co_await refreshInboundIntros(&scope_.container()); }

void InboundIntrosScreen::render() {
  const foundation::AsyncValue<InboundIntros> value = scope_.read(inboundIntrosControllerProvider);
  if (const InboundIntros* intros = value.valueOrNull()) {
    if (intros->isEmpty()) return showMessage(false);
    return showList(*intros);
  }
  if (value.hasError()) return showMessage(true);
  const ScrollPage page = body_->begin(true);
  auto* spinner = new Spinner(page.column);
  spinner->setObjectName(u"intro-requests-loading"_s);
  page.layout->addWidget(spinner, 0, Qt::AlignHCenter);
  body_->end();
}

void InboundIntrosScreen::showMessage(bool error) {
  const ContactsIntrosStrings s = ContactsIntrosStrings::of(this);
  const ScrollPage page = body_->begin(true);
  auto* box = new QWidget(page.column);
  box->setObjectName(error ? u"intro-requests-error"_s : u"intro-requests-empty"_s);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  if (error) {
    auto* label = introText(
        s.introRequestsLoadFailed(), TextStyles::body, [](const QWidget* w) { return colors(w).error; }, box);
    label->setAlignment(Qt::AlignHCenter);
    column->addWidget(label);
    auto* retry = new KitTextButton(box);
    retry->setObjectName(u"intro-requests-retry"_s);
    retry->setText(s.introRequestsRetry());
    QPointer<InboundIntrosScreen> self(this);
    retry->setOnTap([self] {
      if (self) foundation::spawn(self->refresh(), kIntrosArea);
    });
    column->addWidget(retry, 0, Qt::AlignHCenter);
  } else {
    column->addWidget(new KitGlyph(kHandshakeGlyph, kIntroAvatarSize, box), 0, Qt::AlignHCenter);
    auto* title = introText(
        s.introRequestsEmptyTitle(), TextStyles::headline,
        [](const QWidget* w) { return kitColors(w).labelPrimary; }, box);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* hint = introText(
        s.introRequestsEmptyText(), TextStyles::callout,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, box);
    hint->setAlignment(Qt::AlignHCenter);
    column->addWidget(hint);
  }
  page.layout->addWidget(box);
  body_->end();
}

void InboundIntrosScreen::showList(const QList<InboundIntro>& intros) {
  const ScrollPage page = body_->begin(false);
  for (const InboundIntro& intro : intros) page.layout->addWidget(buildCard(intro, page.column));
  body_->end();
}

QWidget* InboundIntrosScreen::buildCard(const InboundIntro& intro, QWidget* parent) {
  const ContactsIntrosStrings s = ContactsIntrosStrings::of(this);
  const QString key = u"intro-card-"_s + QString::number(intro.introId);
  const bool busy = busy_.contains(intro.introId);
  auto* card = new IntroCardBox(parent);
  card->setObjectName(key);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);

  auto* head = new QHBoxLayout();
  head->setSpacing(12);
  const QString name = introCardName(intro, this);
  auto* avatar = new HalvorenAvatar(name, intro.initiatorUserId, kIntroAvatarSize, card);
  avatar->setAvatarUrl(intro.avatarUrl);
  avatar->setThumbSize(kIntroAvatarThumb);
  head->addWidget(avatar, 0, Qt::AlignTop);
  auto* names = new QVBoxLayout();
  names->setSpacing(2);
  auto* title = new KitLabel(
      name, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, card);
  title->setMaxLines(1);
  title->setObjectName(key + u"-name"_s);
  names->addWidget(title);
  if (intro.username) {
    auto* handle = new KitLabel(
        u'@' + *intro.username, TextStyles::footnote,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, card);
    handle->setMaxLines(1);
    names->addWidget(handle);
  }
  names->addStretch(1);
  head->addLayout(names, 1);
  column->addLayout(head);

  if (intro.draftMessagePreview) {
    auto* preview = new KitLabel(
        *intro.draftMessagePreview, TextStyles::callout,
        [](const QWidget* w) { return kitColors(w).labelPrimary; }, card);
    preview->setMaxLines(4);
    preview->setObjectName(key + u"-preview"_s);
    column->addWidget(preview);
  }

  auto* actions = new QHBoxLayout();
  actions->setSpacing(12);
  auto* decline = new SecondaryButton(s.introRequestDecline(), card);
  decline->setObjectName(key + u"-decline"_s);
  auto* confirm = new PrimaryButton(s.introRequestConfirm(), card);
  confirm->setObjectName(key + u"-confirm"_s);
  decline->setLoading(busy);
  confirm->setLoading(busy);
  if (!busy) {
    QPointer<InboundIntrosScreen> self(this);
    decline->setOnPressed([self, intro] {
      if (self) foundation::spawn(self->decline(intro), kIntrosArea);
    });
    confirm->setOnPressed([self, intro] {
      if (self) foundation::spawn(self->confirm(intro), kIntrosArea);
    });
  }
  actions->addWidget(decline, 1);
  actions->addWidget(confirm, 1);
  column->addLayout(actions);
  return card;
}

QCoro::Task<> InboundIntrosScreen::confirm(InboundIntro intro) {
  auto alive = lifetime_.token();
  const ContactsIntrosStrings s = ContactsIntrosStrings::of(this);
  foundation::ProviderContainer* container = &scope_.container();
  busy_.insert(intro.introId);
  render();
  std::optional<qint64> chatId;
  std::optional<ContactIntroException> refused;
  try {
    chatId = co_await container->read(inboundIntrosControllerProvider.notifier())->confirm(intro.introId);
  } catch (const ContactIntroException& e) {
    refused = e;
  }
  if (!alive) co_return;
  busy_.remove(intro.introId);
  if (refused) {
    showAppToast(this, inboundIntroActionError(*refused, this), {.kind = FeedbackKind::error});
    render();
    co_return;
  }
  showAppToast(this, s.introRequestConfirmed(), {.kind = FeedbackKind::success});
  render();
  const ContactIntroChatOpener open = container->read(contactIntroChatOpenerProvider);
  if (open) co_await open(this, *chatId, false);
}

QCoro::Task<> InboundIntrosScreen::decline(InboundIntro intro) {
  auto alive = lifetime_.token();
  foundation::ProviderContainer* container = &scope_.container();
  busy_.insert(intro.introId);
  render();
  std::optional<ContactIntroException> refused;
  try {
    co_await container->read(inboundIntrosControllerProvider.notifier())->decline(intro.introId);
  } catch (const ContactIntroException& e) {
    refused = e;
  }
  if (!alive) co_return;
  busy_.remove(intro.introId);
  if (refused) showAppToast(this, inboundIntroActionError(*refused, this), {.kind = FeedbackKind::error});
  render();
}

}  // namespace halvoren
