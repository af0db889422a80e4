#include "app/features/family/presentation/family_children_screen.h"

#include "app/core/auth/current_user.h"
#include "app/core/errors/failure_text.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/halvoren_info_row.h"
#include "app/core/ui/form/settings_icon_tile.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/family/application/my_family_controller.h"
#include "app/features/family/data/family_exception.h"
#include "app/features/family/domain/family_roster.h"
#include "app/features/family/presentation/family_glyph.h"
#include "app/features/family/presentation/family_labels.h"
#include "app/features/family/presentation/family_screens.h"
#include "app/l10n/contacts_forms_strings.h"
#include "app/l10n/errors_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kFamilyScreenArea = u"[Family]"_s;
constexpr int kFamilyColumnWidth = 560;

KitLabel* familySectionHeader(const QString& text, QWidget* parent) {
  auto* label = new KitLabel(
      text, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  label->setContentsMargins(16, 0, 16, 0);
  return label;
}

}  // namespace

FamilyChildrenScreen::FamilyChildrenScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"family-screen"_s);
  QPointer<FamilyChildrenScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(ContactsFormsStrings::of(this).familyTitle());
  bar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kFamilyScreenArea);
  });
  body_ = new RebuiltScrollPage({.maxWidth = kFamilyColumnWidth, .margins = {16, 12, 16, 24}, .spacing = 0},
                                this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  // A pull (or F5) asks the server again and is done at once: the family stays until the answer comes.
  auto* pull = new PullToRefresh(this);
  pull->setBody(body_);
  pull->setShortcutScope(this);
  pull->setOnRefresh(PullToRefresh::atOnce([self] {
    if (self) self->reload();
  }));
  layout->addWidget(pull, 1);
  scope_.watch(myFamilyControllerProvider, [self](const auto&) {
    if (self) self->render();
  });
  render();
}

void FamilyChildrenScreen::reload() { scope_.container().invalidate(myFamilyControllerProvider); }

QDate FamilyChildrenScreen::today() const {
  return scope_.read(foundation::clockProvider)->now().toLocal().date();
}

void FamilyChildrenScreen::render() {
  const foundation::AsyncValue<MyFamily> value = scope_.read(myFamilyControllerProvider);
  const foundation::AsyncValue<std::optional<qint64>> user = scope_.read(currentUserIdProvider);
  const std::optional<qint64> userId =
      user.valueOrNull() ? *user.valueOrNull() : std::optional<qint64>(std::nullopt);
  if (value.isLoading()) {
    // A reload for the same user keeps what is shown until its answer.
    if (shownUser_ && *shownUser_ == userId && (value.hasValue() || value.hasError())) return;
    shownUser_.reset();
    const ScrollPage page = body_->begin(true);
    auto* spinner = new Spinner(page.column);
    spinner->setObjectName(u"family-loading"_s);
    spinner->setFixedSize(28, 28);
    page.layout->addWidget(spinner, 0, Qt::AlignHCenter);
    body_->end();
    return;
  }
  shownUser_ = userId;
  if (value.hasError()) {
    const ScrollPage page = body_->begin(true);
    buildError(page.layout, value.error());
    body_->end();
    return;
  }
  const ScrollPage page = body_->begin(false);
  buildRoster(page.layout, *value.valueOrNull());
  body_->end();
}

void FamilyChildrenScreen::buildRoster(QVBoxLayout* column, const MyFamily& family) {
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  QWidget* parent = column->parentWidget();
  QList<FamilyMember> adults;
  QList<FamilyMember> children;
  QList<FamilyMember> dependents;
  for (const FamilyMember& member : family.members) {
    if (member.role == u"HEAD" || member.role == u"SPOUSE")
      adults.append(member);
    else if (member.role == u"CHILD")
      children.append(member);
    else if (member.role == u"DEPENDENT")
      dependents.append(member);
  }
  const auto card = [&](const QString& key, const QList<QWidget*>& rows) {
    auto* box = new HalvorenFormCard(rows, parent);
    box->setObjectName(key);
    box->setCornerRadius(26);
    return box;
  };
  if (!adults.isEmpty()) {
    column->addWidget(familySectionHeader(s.familyAdults(), parent));
    column->addSpacing(8);
    QList<QWidget*> rows;
    for (const FamilyMember& adult : sortFamilyAdults(adults)) {
      QString label = familyRoleLabel(adult.role, s);
      if (adult.isSelf) label += u" \u00B7 "_s + s.familyYou();
      auto* row = new HalvorenInfoRow(label, familyMemberName(adult, s));
      row->setObjectName(u"family-adult-"_s + QString::number(adult.personId));
      rows.append(row);
    }
    column->addWidget(card(u"family-adults"_s, rows));
    column->addSpacing(24);
  }
  column->addWidget(familySectionHeader(s.familyChildren(), parent));
  column->addSpacing(8);
  if (!children.isEmpty()) {
    QList<QWidget*> rows;
    for (const FamilyMember& child : sortFamilyChildren(children)) rows.append(childRow(child, nullptr));
    auto* box = card(u"family-children"_s, rows);
    box->setDividerIndent(56);
    column->addWidget(box);
  } else {
    auto* hint = new KitLabel(
        s.familyNoChildren(), TextStyles::callout,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
    hint->setObjectName(u"family-children-empty"_s);
    hint->setMaxLines(0);
    hint->setContentsMargins(16, 0, 16, 0);
    column->addWidget(hint);
  }
  column->addSpacing(16);
  auto* add = new PrimaryButton(s.familyAddChild(), parent);
  add->setObjectName(u"family-add-child"_s);
  QPointer<FamilyChildrenScreen> self(this);
  add->setOnPressed([self] {
    if (self)
      foundation::spawn(adaptivePush(self->scope_.container(), self, u"/settings/family/child"_s),
                        kFamilyScreenArea);
  });
  column->addWidget(add);
  if (!dependents.isEmpty()) {
    column->addSpacing(24);
    column->addWidget(familySectionHeader(s.familyDependents(), parent));
    column->addSpacing(8);
    QList<QWidget*> rows;
    for (const FamilyMember& dependent : sortFamilyChildren(dependents))
      rows.append(childRow(dependent, nullptr));
    auto* box = card(u"family-dependents"_s, rows);
    box->setDividerIndent(56);
    column->addWidget(box);
  }
  column->addStretch(1);
}

QWidget* FamilyChildrenScreen::childRow(const FamilyMember& member, QWidget* parent) {
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  auto* row = new HalvorenFormRow(familyMemberName(member, s), parent);
  row->setObjectName(u"family-child-"_s + QString::number(member.personId));
  const KitPalette palette = kitColors(this);
  row->setLeading(
      new SettingsIconTile(FamilyGlyphs::child, member.sex == u"MALE" ? palette.blue : palette.pink));
  if (const std::optional<QString> subtitle = familyChildSubtitle(member, today(), this))
    row->setValue(*subtitle);
  if (member.editableByMe) {
    row->setChevron(true);
    QPointer<FamilyChildrenScreen> self(this);
    const std::any extra = familyMemberExtra(member);
    row->setOnTap([self, extra] {
      if (self)
        foundation::spawn(adaptivePush(self->scope_.container(), self, u"/settings/family/child"_s, extra),
                          kFamilyScreenArea);
    });
  }
  return row;
}

void FamilyChildrenScreen::buildError(QVBoxLayout* column, const std::exception_ptr& error) {
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  QWidget* parent = column->parentWidget();
  bool noWorkspace = false;
  std::optional<QString> message;
  try {
    std::rethrow_exception(error);
  } catch (const FamilyException& e) {
    noWorkspace = e.reason() == FamilyErrorReason::noWorkspace;
    // Under the title: the server's words, or that the server could not be reached.
    const QString said =
        failureText(e.cause(), e.message(), ErrorsStrings::of(this).errorsCheckConnection(), {});
    if (!said.isEmpty()) message = said;
  } catch (...) {
  }
  auto* box = new QWidget(parent);
  box->setObjectName(u"family-error"_s);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(24, 0, 24, 0);
  layout->setSpacing(8);
  auto* glyph = new FamilyGlyphView(noWorkspace ? FamilyGlyphs::church : FamilyGlyphs::warning, 62, box);
  layout->addWidget(glyph, 0, Qt::AlignHCenter);
  const auto centred = [&](const QString& text, TextStyle style, KitLabel::ColorOf color) {
    auto* label = new KitLabel(text, style, std::move(color), box);
    label->setAlignment(Qt::AlignHCenter);
    label->setMaxLines(0);
    layout->addWidget(label);
  };
  const auto secondary = [](const QWidget* w) { return kitColors(w).labelSecondary; };
  if (noWorkspace) {
    centred(s.familyNoWorkspaceTitle(), TextStyles::headline,
            [](const QWidget* w) { return kitColors(w).labelPrimary; });
    centred(s.familyNoWorkspaceMessage(), TextStyles::callout, secondary);
  } else {
    centred(s.familyLoadFailed(), TextStyles::headline,
            [](const QWidget* w) { return kitColors(w).labelPrimary; });
    if (message && !message->isEmpty()) centred(*message, TextStyles::callout, secondary);
    layout->addSpacing(8);
    auto* retry = new PrimaryButton(s.familyRetry(), box);
    retry->setObjectName(u"family-retry"_s);
    QPointer<FamilyChildrenScreen> self(this);
    retry->setOnPressed([self] {
      if (self) self->reload();
    });
    layout->addWidget(retry);
  }
  column->addWidget(box);
}

void FamilyChildrenScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
