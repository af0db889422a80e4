#include "app/core/teams/form/screen/team_form_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kFormMaxWidth = 480;
constexpr int kDescriptionLimit = 200;
constexpr int kPrimaryHeight = 52;
constexpr char32_t kArchiveGlyph = 0xE00C;
constexpr double kArchiveGlyphSize = 20;

// The archive row's leading icon, in the error colour.
class ArchiveGlyph : public QWidget {
 public:
  explicit ArchiveGlyph(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(24, 24); }
  QSize sizeHint() const override { return QSize(24, 24); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - kArchiveGlyphSize) / 2, (height() - kArchiveGlyphSize) / 2, kArchiveGlyphSize,
                     kArchiveGlyphSize);
    paintIcon(p, box, kArchiveGlyph, kArchiveGlyphSize, colors(this).error);
  }
};

}  // namespace

TeamFormScreen::TeamFormScreen(foundation::ProviderContainer& container, bool editing,
                               std::function<void()> onDone, TeamFormKeys keys, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      editing_(editing),
      onDone_(std::move(onDone)),
      keys_(std::move(keys)) {
  setObjectName(keys_.form);
}

// The fields go before the texts they are bound to.
TeamFormScreen::~TeamFormScreen() {
  delete nameField_;
  delete descriptionField_;
}

ScrollPage TeamFormScreen::buildPage(const TeamFormTexts& texts) {
  texts_ = texts;
  QPointer<TeamFormScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(editing_ ? texts.editTitle : texts.newTitle);
  bar->topBar()->setOnBack([self] {
    if (!self) return;
    if (self->onDone_) {
      self->onDone_();
      return;
    }
    foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), self->keys_.area);
  });
  check_ = new AuthTopBarCheckButton(editing_ ? texts.save : texts.create);
  check_->setObjectName(keys_.check);
  bar->topBar()->setTrailing(check_);

  const ScrollPage page = makeScrollPage(this, {.maxWidth = kFormMaxWidth});
  page.area->setObjectName(keys_.form + u"-body"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(page.area, 1);
  return page;
}

void TeamFormScreen::addNameField(const ScrollPage& page, const QString& label,
                                  std::function<void(const QString&)> onChanged) {
  nameField_ = new HalvorenTextField(label, &name_, page.column);
  nameField_->setObjectName(keys_.form + u"-name"_s);
  nameField_->setAutofocus(!editing_);
  nameField_->setOnChanged(std::move(onChanged));
  page.layout->addWidget(nameField_);
}

void TeamFormScreen::addDescriptionField(const ScrollPage& page, const QString& label,
                                         std::function<void(const QString&)> onChanged) {
  descriptionField_ = new HalvorenTextField(label, &description_, page.column);
  descriptionField_->setObjectName(keys_.form + u"-description"_s);
  descriptionField_->setMinLines(3);
  descriptionField_->setMaxLines(5);
  descriptionField_->setMaxLength(kDescriptionLimit);
  descriptionField_->setShowCounter(true);
  descriptionField_->setOnChanged(std::move(onChanged));
  page.layout->addWidget(descriptionField_);
}

void TeamFormScreen::addSubmitParts(const ScrollPage& page, const TeamFormTexts& texts, bool archivable) {
  submitError_ = new KitLabel(
      QString(), TextStyles::footnote, [](const QWidget* w) { return colors(w).error; }, page.column);
  submitError_->setObjectName(keys_.form + u"-submit-error"_s);
  submitError_->setMaxLines(0);
  submitErrorHolder_ = inset(submitError_, page.column);
  submitErrorHolder_->hide();
  page.layout->addWidget(submitErrorHolder_);

  if (archivable) {
    archiveRow_ = new HalvorenFormRow;
    archiveRow_->setObjectName(keys_.form + u"-archive"_s);
    archiveRow_->setLeading(new ArchiveGlyph);
    archiveRow_->setTitleWidget(
        new KitLabel(texts.archiveRow, TextStyles::body, [](const QWidget* w) { return colors(w).error; }));
    page.layout->addWidget(new HalvorenFormCard({archiveRow_}, page.column));
  }

  primary_ = new PrimaryButton(editing_ ? texts.save : texts.create, page.column);
  primary_->setObjectName(keys_.primary);
  primary_->setFixedHeight(kPrimaryHeight);
  page.layout->addWidget(primary_);
  page.layout->addStretch(1);
}

void TeamFormScreen::renderShared(const std::optional<QString>& nameError,
                                  const std::optional<QString>& submitError, bool submitting) {
  QPointer<TeamFormScreen> self(this);
  nameField_->setErrorText(nameError);
  submitError_->setText(submitError.value_or(QString()));
  submitErrorHolder_->setVisible(submitError.has_value());
  const std::function<void()> none;
  const std::function<void()> save = [self] {
    if (self) foundation::spawn(runSubmit(self), self->keys_.area);
  };
  check_->setOnTap(submitting ? none : save);
  primary_->setLoading(submitting);
  primary_->setOnPressed(submitting ? none : save);
  if (archiveRow_) {
    archiveRow_->setOnTap(submitting ? none : [self] {
      if (self) foundation::spawn(runArchive(self), self->keys_.area);
    });
  }
}

QCoro::Task<> TeamFormScreen::submit() { co_await runSubmit(QPointer<TeamFormScreen>(this)); }
QCoro::Task<> TeamFormScreen::archive() { co_await runArchive(QPointer<TeamFormScreen>(this)); }

QCoro::Task<> TeamFormScreen::runSubmit(QPointer<TeamFormScreen> self) {
  if (!self) co_return;
  std::any saved = co_await self->sendDraft();
  if (!self || !saved.has_value()) co_return;
  self->finishWith(std::move(saved));
}

void TeamFormScreen::finishWith(std::any saved) {
  if (onDone_) {
    onDone_();
    return;
  }
  if (PaneNavigatorController* pane = PaneNavigatorScope::maybeOf(this); pane && pane->depth() > 0) {
    pane->maybePop(saved);
    return;
  }
  const std::shared_ptr<foundation::Router> router = scope_.read(appRouterProvider);
  if (router && router->canPop()) router->pop(saved);
}

QCoro::Task<> TeamFormScreen::runArchive(QPointer<TeamFormScreen> self) {
  if (!self) co_return;
  auto confirmed = std::make_shared<bool>(false);
  // Every value the awaited call takes is a named local: g++ 12 mishandles temporaries inside co_await.
  HalvorenDialogOptions options{.destructivePrimary = true,
                                .onPrimary =
                                    [confirmed](QWidget* dialog) {
                                      *confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = self->texts_.cancel,
                                .primaryKey = self->keys_.form + u"-archive-confirm"_s};
  const QString title = self->texts_.archiveTitle;
  const QString message = self->texts_.archiveText;
  const QString primary = self->texts_.archiveConfirm;
  co_await showHalvorenDialog(self, kArchiveGlyph, title, message, primary, options);
  if (!self || !*confirmed) co_return;
  const bool archived = co_await self->archiveTeam();
  if (!self || !archived) co_return;
  if (self->onDone_) {
    self->onDone_();
    co_return;
  }
  self->scope_.read(appRouterProvider)->go(u"/home"_s);
}

KitLabel* TeamFormScreen::valueLabel(const QString& key) {
  auto* label =
      new KitLabel(QString(), TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; });
  label->setObjectName(key);
  label->setMaxLines(1);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QWidget* TeamFormScreen::inset(QWidget* child, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(16, 0, 16, 0);
  layout->addWidget(child);
  return holder;
}

}  // namespace halvoren
