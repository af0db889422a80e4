#include "app/features/ministries/presentation/detail/ministry_detail_loader_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/ministries/application/directory/ministries_directory_controller.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/domain/ministries_exception.h"
#include "app/features/ministries/presentation/detail/ministry_detail_screen.h"
#include "app/features/ministries/presentation/detail/ministry_public_detail_screen.h"
#include "app/l10n/ministries_detail_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kLoaderArea = u"[MinistryDetail]"_s;

QWidget* loadingPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(u"ministry-detail-loading-page"_s);
  auto* layout = new QVBoxLayout(page);
  auto* spinner = new Spinner(page);
  spinner->setObjectName(u"ministry-detail-loading"_s);
  spinner->setFixedSize(28, 28);
  spinner->setStyle(colors(page).accent, 2.5);
  layout->addStretch(1);
  layout->addWidget(spinner, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return page;
}

// A bare top bar over "Couldn't load ministries" and "Retry"; `retry` says what is read again.
QWidget* errorPage(foundation::ProviderContainer& container, std::function<void()> retry, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(u"ministry-detail-error"_s);
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(parent);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new HalvorenAppBar(page);
  bar->topBar()->setTitle(QString());
  QPointer<QWidget> where(page);
  foundation::ProviderContainer* c = &container;
  bar->topBar()->setOnBack([where, c] {
    if (where) foundation::spawn(BackNavigation::popOrHome(*c, where), kLoaderArea);
  });
  column->addWidget(bar);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(24, 24, 24, 24);
  body->setSpacing(12);
  auto* title = new KitLabel(
      s.ministriesDetailLoadFailed(), TextStyle{20, QFont::DemiBold},
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, page);
  title->setObjectName(u"ministry-detail-error-title"_s);
  title->setAlignment(Qt::AlignCenter);
  title->setMaxLines(2);
  auto* button = new KitTextButton(page);
  button->setObjectName(u"ministry-detail-retry"_s);
  button->setText(s.ministriesDetailRetry());
  button->setStyle(TextStyles::bodyMedium, [](const QWidget* w) { return colors(w).accent; });
  button->setOnTap(std::move(retry));
  body->addStretch(1);
  body->addWidget(title);
  body->addWidget(button, 0, Qt::AlignHCenter);
  body->addStretch(1);
  column->addLayout(body, 1);
  return page;
}

}  // namespace

bool ministryFailureFallsBackToDirectory(const std::exception_ptr& failure) {
  if (!failure) return false;
  try {
    std::rethrow_exception(failure);
  } catch (const MinistriesException& e) {
    return e.reason() == MinistriesErrorReason::notFound || e.reason() == MinistriesErrorReason::forbidden;
  } catch (...) {
  }
  return false;
}

// The directory card of a ministry that could not be read by id, shown as its public page.
class MinistryDirectoryFallback : public QWidget {
 public:
  MinistryDirectoryFallback(foundation::ProviderContainer& container, qint64 ministryId, QWidget* parent)
      : QWidget(parent), scope_(container, this) {
    setObjectName(u"ministry-detail-directory-fallback"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<MinistryDirectoryFallback> self(this);
    scope_.watch(ministryDirectoryCardProvider(ministryId), [self, ministryId](const auto& value) {
      if (!self) return;
      foundation::ProviderContainer& c = self->scope_.container();
      if (const auto* card = value.valueOrNull(); card && !value.isLoading()) {
        self->setContent(new MinistryPublicDetailScreen(
                             c, std::make_shared<const api::MinistryDirectoryCard>(*card), self),
                         MinistryDetailLoaderScreen::Shown::publicCard);
      } else if (value.hasError() && !value.isLoading()) {
        foundation::ProviderContainer* container = &c;
        self->setContent(errorPage(
                             c,
                             [container, ministryId] {
                               container->invalidate(ministryByIdProvider(ministryId));
                               container->invalidate(ministryDirectoryCardProvider(ministryId));
                             },
                             self),
                         MinistryDetailLoaderScreen::Shown::error);
      } else {
        self->setContent(loadingPage(self), MinistryDetailLoaderScreen::Shown::loading);
      }
    });
  }

  MinistryDetailLoaderScreen::Shown shown() const { return shown_; }
  QWidget* content() const { return content_; }

 private:
  void setContent(QWidget* content, MinistryDetailLoaderScreen::Shown shown) {
    if (content_) {
      content_->hide();
      content_->deleteLater();
    }
    content_ = content;
    shown_ = shown;
    layout()->addWidget(content);
    content->show();
  }

  foundation::ConsumerScope scope_;
  QWidget* content_ = nullptr;
  MinistryDetailLoaderScreen::Shown shown_ = MinistryDetailLoaderScreen::Shown::loading;
};

MinistryDetailLoaderScreen::MinistryDetailLoaderScreen(foundation::ProviderContainer& container,
                                                       qint64 ministryId, QWidget* parent)
    : QWidget(parent), scope_(container, this), ministryId_(ministryId) {
  setObjectName(u"ministry-detail-loader"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QPointer<MinistryDetailLoaderScreen> self(this);
  scope_.watch(ministryByIdProvider(ministryId_), [self](const foundation::AsyncValue<Ministry>& value) {
    if (!self) return;
    foundation::ProviderContainer& c = self->scope_.container();
    if (const Ministry* ministry = value.valueOrNull(); ministry && !value.isLoading()) {
      self->showContent(Shown::ministry, new MinistryDetailScreen(c, *ministry, self));
    } else if (value.hasError() && !value.isLoading()) {
      if (ministryFailureFallsBackToDirectory(value.error())) {
        self->fallback_ = new MinistryDirectoryFallback(c, self->ministryId_, self);
        self->showContent(Shown::publicCard, self->fallback_);
      } else {
        foundation::ProviderContainer* container = &c;
        const qint64 id = self->ministryId_;
        self->showContent(Shown::error,
                          errorPage(
                              c, [container, id] { container->invalidate(ministryByIdProvider(id)); }, self));
      }
    } else {
      self->showContent(Shown::loading, loadingPage(self));
    }
  });
}

MinistryDetailLoaderScreen::~MinistryDetailLoaderScreen() = default;

MinistryDetailLoaderScreen::Shown MinistryDetailLoaderScreen::shown() const {
  if (fallback_ && content_ == fallback_) return fallback_->shown();
  return shown_;
}

QWidget* MinistryDetailLoaderScreen::content() const {
  if (fallback_ && content_ == fallback_) return fallback_->content();
  return content_;
}

void MinistryDetailLoaderScreen::showContent(Shown shown, QWidget* content) {
  if (content_ && content_ != content) {
    if (content_ == fallback_) fallback_ = nullptr;
    content_->hide();
    content_->deleteLater();
  }
  content_ = content;
  shown_ = shown;
  layout()->addWidget(content);
  content->show();
}

void MinistryDetailLoaderScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
