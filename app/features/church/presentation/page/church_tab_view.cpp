#include "app/features/church/presentation/page/church_tab_view.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/features/church/application/church_vitrine_providers.h"
#include "app/features/church/presentation/page/church_page_slots.h"
#include "app/features/church/presentation/page/church_tab_banners.h"
#include "app/features/church/presentation/page/church_vitrine_body.h"
#include "app/features/home/application/home_pane_registry.h"
#include "app/l10n/church_page_strings.h"

#include "foundation/di/reload_provider.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kTabMaxWidth = 720;
// The workspace bar's 54 pixels and 16 more above the list, the tab bar's 78 and 16 below it.
constexpr int kTabBrandBarHeight = 54;
constexpr int kTabTopInset = kTabBrandBarHeight + 16;
constexpr int kTabBottomInset = 78 + 16;

QWidget* tabCentred(QWidget* child, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch(1);
  child->setParent(holder);
  layout->addWidget(child, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return holder;
}

}  // namespace

ChurchTabView::ChurchTabView(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"church-tab"_s);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  brand_ = scope_.read(churchTabBrandBarBuilderProvider)(container, this);
  QPointer<ChurchTabView> self(this);
  scope_.watch(currentWorkspaceSlugProvider, [self](const foundation::AsyncValue<QString>& value) {
    if (self) self->showSlug(value);
  });
}

void ChurchTabView::showSlug(const foundation::AsyncValue<QString>& value) {
  slugValue_ = value;
  const QString* slug = value.hasError() ? nullptr : value.valueOrNull();
  const std::optional<QString> next = slug ? std::optional<QString>(*slug) : std::nullopt;
  if (next != slug_) {
    slug_ = next;
    showcaseScope_.reset();
    showcase_ = foundation::AsyncValue<ChurchShowcase>::loading();
    if (slug_) {
      showcaseScope_ = std::make_unique<foundation::ConsumerScope>(scope_.container(), this);
      QPointer<ChurchTabView> self(this);
      showcaseScope_->watch(churchVitrineProvider(*slug_),
                            [self](const foundation::AsyncValue<ChurchShowcase>& showcase) {
                              if (!self) return;
                              self->showcase_ = showcase;
                              self->render();
                            });
      return;
    }
  }
  render();
}

void ChurchTabView::refresh() {
  if (slug_) scope_.container().invalidate(churchVitrineProvider(*slug_));
}

void ChurchTabView::render() {
  // A reload keeps the loaded church on screen.
  if (content_ && showcase_.isLoading() && showcase_.hasValue() &&
      content_->objectName() == u"church-tab-body"_s)
    return;
  // The church comes after the tab joined the window: its page takes the place of the spinner or the error
  // in the Tab order (after the rail, under the brand bar), and the keyboard on a control stays on its
  // namesake.
  RebuiltPart rebuilt({});
  if (content_) rebuilt.add(content_);
  content_ = nullptr;
  const ChurchPageStrings t = ChurchPageStrings::of(this);
  QPointer<ChurchTabView> self(this);
  const bool slugFailed = slugValue_.hasError() && !slugValue_.isLoading();
  const bool showcaseFailed = slug_ && showcase_.hasError() && !showcase_.isLoading();
  if (slugFailed || showcaseFailed) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(12);
    auto* message = new KitLabel(
        t.churchPageLoadFailed(), TextStyles::body, [](const QWidget* w) { return colors(w).textSecondary; },
        box);
    message->setObjectName(u"church-tab-error-message"_s);
    message->setAlignment(Qt::AlignHCenter);
    message->setMaxLines(0);
    layout->addWidget(message);
    auto* retry = new KitTextButton(box);
    retry->setObjectName(u"church-tab-retry"_s);
    retry->setText(t.churchPageRetry());
    retry->setOnTap([self, slugFailed] {
      if (!self) return;
      if (slugFailed) {
        self->scope_.container().invalidate(currentWorkspaceSlugProvider);
      } else {
        self->refresh();
      }
    });
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    box->setMaximumWidth(kTabMaxWidth);
    content_ = tabCentred(box, this);
    content_->setObjectName(u"church-tab-error"_s);
  } else if (slug_ && showcase_.hasValue()) {
    // Built inside the tab, so that a banner never shows as a window of its own before the body takes it.
    auto* banners = new ChurchTabBanners(scope_.container(), *slug_, this);
    auto* body =
        new ChurchVitrineBody(scope_.container(), *showcase_.valueOrNull(), VitrineJoinAffordance::none,
                              QMargins(0, kTabTopInset, 0, kTabBottomInset), banners, this);
    content_ = new QWidget(this);
    auto* row = new QHBoxLayout(content_);
    row->setContentsMargins(0, 0, 0, 0);
    // Pulling the showcase (or F5) loads it again; the indicator comes out below the brand bar and stays
    // until the new load has finished, whatever its outcome.
    auto* pull = new PullToRefresh(content_);
    pull->setBody(body);
    pull->setTopInset(kTabBrandBarHeight);
    pull->setShortcutScope(this);
    foundation::ProviderContainer* c = &scope_.container();
    const QString slug = *slug_;
    pull->setOnRefresh([c, slug] { return foundation::reloadProvider(c, churchVitrineProvider(slug)); });
    row->addWidget(pull, 1);
    content_->setObjectName(u"church-tab-body"_s);
  } else {
    auto* spinner = new Spinner;
    spinner->setObjectName(u"church-tab-loading"_s);
    spinner->setFixedSize(28, 28);
    spinner->setStyle(colors(this).accent, 2.5);
    content_ = tabCentred(spinner, this);
  }
  layout()->addWidget(content_);
  rebuilt.place(content_);
  placeColumn();
  rebuilt.handBack(content_);
  rebuilt.drop();
}

void ChurchTabView::placeColumn() {
  // The column is at most 720 wide, centred: the sides take half of the width beyond it.
  const int side = std::max(0, (width() - kTabMaxWidth) / 2);
  if (content_ && content_->objectName() == u"church-tab-body"_s && content_->layout())
    content_->layout()->setContentsMargins(side, 0, side, 0);
  if (brand_) brand_->raise();
}

void ChurchTabView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeColumn();
  if (!brand_) return;
  // Centred over the column, 54 pixels tall at the top.
  const QSize hint = brand_->sizeHint();
  const int w = std::min(hint.width(), width() - 32);
  brand_->setGeometry((width() - w) / 2, 0, w, kTabBrandBarHeight);
  brand_->raise();
}

void ChurchTabView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

void registerChurchHomePane(HomePaneRegistry& registry) {
  registry.add(HomePaneKey::church(),
               [](foundation::ProviderContainer& container, HomePaneHost&) -> QWidget* {
                 return new ChurchTabView(container);
               });
}

}  // namespace halvoren
