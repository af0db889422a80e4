#include "app/features/onboarding/presentation/create_space_info_screen.h"

#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/onboarding/application/create_space_links.h"
#include "app/features/onboarding/presentation/onboarding_frame.h"
#include "app/l10n/onboarding_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

const QString kArea = QStringLiteral("[Onboarding]");
constexpr int kFormWidth = 560;
constexpr TextStyle kHeadingStyle{22, QFont::Bold};
constexpr TextStyle kIntroStyle{15, QFont::Normal};
constexpr TextStyle kStepTitleStyle{16, QFont::DemiBold};
constexpr TextStyle kStepTextStyle{13, QFont::Normal};
constexpr TextStyle kNumberStyle{13, QFont::DemiBold};
constexpr TextStyle kLinkStyle{13, QFont::DemiBold};
constexpr double kCardRadius = 16;
constexpr int kCardPadding = 16;
constexpr int kNumberSize = 28;
constexpr int kNumberGap = 12;
constexpr double kLinkRadius = 10;
constexpr int kLinkHeight = 40;
constexpr int kCopyWidth = 44;
constexpr double kCopyIconSize = 18;

QColor secondaryText(const QWidget* w) { return colors(w).textSecondary; }

QCoro::Task<> copyToClipboard(std::shared_ptr<foundation::Clipboard> clipboard, QString text,
                              QPointer<AppOverlay> overlay, QString confirmation) {
  co_await clipboard->writeText(text);
  if (overlay) showAppToastVia(overlay, confirmation, {.kind = FeedbackKind::success});
}

// The step number in an accent circle.
class StepNumber : public QWidget {
 public:
  StepNumber(int number, QWidget* parent) : QWidget(parent), number_(number) {
    setFixedSize(kNumberSize, kNumberSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const HalvorenColors c = colors(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.accent);
    painter.drawEllipse(QRectF(rect()));
    drawText(painter, QRectF(rect()), QString::number(number_), kitFont(this, kNumberStyle), c.onAccent,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  }

 private:
  int number_;
};

// One of the two halves of a link row.
class LinkPart : public TapTarget {
 public:
  enum class Kind { open, copy };
  LinkPart(Kind kind, QString label, QWidget* parent)
      : TapTarget(parent), kind_(kind), label_(std::move(label)) {
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kLinkHeight);
    if (kind_ == Kind::copy) setFixedWidth(kCopyWidth);
    setAccessibleName(label_);
  }

  // The copy half shows only its icon: read as what it does.
  QString accessibleText() const override {
    return kind_ == Kind::copy ? OnboardingStrings::of(this).createSpaceLinkCopy() : QString();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = colors(this).accent;
    paintInk(painter, roundedRect(QRectF(rect()), kLinkRadius));
    if (kind_ == Kind::copy) {
      paintIcon(painter, QRectF(rect()), Icons::copy, kCopyIconSize, accent);
      return;
    }
    drawText(painter, QRectF(rect()).adjusted(12, 0, -4, 0), label_, kitFont(this, kLinkStyle), accent,
             {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  }

 private:
  Kind kind_;
  QString label_;
};

// The bordered box of a link: the address (opens it) and the copy icon (copies it).
class LinkRow : public QWidget {
 public:
  LinkRow(int step, const QUrl& url, CreateSpaceInfoScreen* screen, QWidget* parent) : QWidget(parent) {
    setFixedHeight(kLinkHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* open = new LinkPart(LinkPart::Kind::open, linkLabel(url), this);
    open->setObjectName(QStringLiteral("create-space-link-%1-open").arg(step));
    open->setOnTap([screen, url] { screen->openLink(url); });
    row->addWidget(open, 1);
    auto* copy = new LinkPart(LinkPart::Kind::copy, QString(), this);
    copy->setObjectName(QStringLiteral("create-space-link-%1-copy").arg(step));
    copy->setOnTap([screen, url] { screen->copyLink(url); });
    row->addWidget(copy);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = roundedRect(box, kLinkRadius);
    painter.fillPath(shape, colors(this).background);
    painter.setPen(QPen(kitColors(this).separator, 1));
    painter.drawPath(shape);
  }
};

// A numbered step: the number on the left; title, text and the optional link row on the right.
class StepCard : public QWidget {
 public:
  StepCard(int step, const QString& title, const QString& text, const std::optional<QUrl>& link,
           CreateSpaceInfoScreen* screen, QWidget* parent)
      : QWidget(parent) {
    setObjectName(QStringLiteral("create-space-step-%1").arg(step));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    row->setSpacing(kNumberGap);
    row->addWidget(new StepNumber(step, this), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    auto* titleLabel = new KitLabel(
        title, kStepTitleStyle, [](const QWidget* w) { return colors(w).textPrimary; }, this);
    titleLabel->setMaxLines(3);
    column->addWidget(titleLabel);
    column->addSpacing(4);
    auto* textLabel = new KitLabel(text, kStepTextStyle, secondaryText, this);
    textLabel->setMaxLines(8);
    column->addWidget(textLabel);
    if (link) {
      column->addSpacing(10);
      column->addWidget(new LinkRow(step, *link, screen, this));
    }
    row->addLayout(column, 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedRect(QRectF(rect()), kCardRadius), colors(this).card);
  }
};

}  // namespace

CreateSpaceInfoScreen::CreateSpaceInfoScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(QStringLiteral("create-space-info-screen"));
  OnboardingFrameOptions options;
  options.onBack = [this] { back(); };
  options.title = [this] { return OnboardingStrings::of(this).createSpaceTitle(); };
  options.formMaxWidth = kFormWidth;
  // Inside the sign-in frame the body carries its own heading; under the app bar the bar has the title.
  options.onFrameChanged = [this](bool authLayout) {
    heading_->setVisible(authLayout);
    headingGap_->setVisible(authLayout);
  };
  QWidget* body = buildBody();
  frame_ = new OnboardingFrame(body, std::move(options), this);
}

QWidget* CreateSpaceInfoScreen::buildBody() {
  const auto& l10n = OnboardingStrings::of(this);
  const CreateSpaceLinks links = scope_.read(createSpaceLinksProvider);
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("create-space-body"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  heading_ = new KitLabel(
      l10n.createSpaceTitle(), kHeadingStyle, [](const QWidget* w) { return colors(w).textPrimary; }, body);
  heading_->setObjectName(QStringLiteral("create-space-heading"));
  heading_->setMaxLines(2);
  column->addWidget(heading_);
  headingGap_ = new QWidget(body);
  headingGap_->setFixedHeight(12);
  column->addWidget(headingGap_);
  auto* intro = new KitLabel(l10n.createSpaceIntro(), kIntroStyle, secondaryText, body);
  intro->setObjectName(QStringLiteral("create-space-intro"));
  intro->setMaxLines(16);
  column->addWidget(intro);
  column->addSpacing(20);
  column->addWidget(
      new StepCard(1, l10n.createSpaceStep1Title(), l10n.createSpaceStep1Text(), links.website, this, body));
  column->addSpacing(12);
  column->addWidget(
      new StepCard(2, l10n.createSpaceStep2Title(), l10n.createSpaceStep2Text(), std::nullopt, this, body));
  column->addSpacing(12);
  column->addWidget(new StepCard(3, l10n.createSpaceStep3Title(), l10n.createSpaceStep3Text(),
                                 links.signupWizard, this, body));
  column->addStretch(1);
  return body;
}

bool CreateSpaceInfoScreen::showsHeading() const { return !heading_->isHidden(); }

void CreateSpaceInfoScreen::openLink(const QUrl& url) {
  // A browser that cannot be opened is left at that: the copy half of the row still works.
  scope_.read(deepLinkExternalLinksProvider)->openWebPage(url);
}

void CreateSpaceInfoScreen::copyLink(const QUrl& url) {
  foundation::spawn(copyToClipboard(scope_.read(clipboardProvider), url.toString(), AppOverlay::of(this),
                                    OnboardingStrings::of(this).createSpaceLinkCopied()),
                    kArea);
}

void CreateSpaceInfoScreen::back() {
  foundation::spawn(BackNavigation::popOrGo(scope_.container(), this, QStringLiteral("/onboarding/path")),
                    kArea);
}

void CreateSpaceInfoScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  frame_->setGeometry(rect());
}

}  // namespace halvoren
