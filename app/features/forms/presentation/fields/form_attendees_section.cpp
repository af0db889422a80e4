#include "app/features/forms/presentation/fields/form_attendees_section.h"

#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/utils/external_links.h"
#include "app/features/family/application/my_family_controller.h"
#include "app/features/forms/presentation/fields/form_check_row.h"
#include "app/features/forms/presentation/fields/form_field_rules.h"
#include "app/features/forms/presentation/fields/form_link_text.h"
#include "app/features/membership/application/join_documents_providers.h"
#include "app/l10n/forms_fields_strings.h"
#include "app/l10n/texts_locale.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kAttendeesConsentKind = u"CONSENT_WORKSPACE"_s;

bool attendeesEligibleChild(const FamilyMember& member) { return !member.isSelf && member.editableByMe; }

}  // namespace

FormAttendeesSection::FormAttendeesSection(foundation::ProviderContainer& container, QString workspaceSlug,
                                           std::function<void(const AttendeesSelection&)> onChanged,
                                           QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      workspaceSlug_(std::move(workspaceSlug)),
      onChanged_(std::move(onChanged)),
      layout_(new QVBoxLayout(this)) {
  setObjectName(u"form-attendees-section-host"_s);
  layout_->setContentsMargins(0, 0, 0, 0);
  const auto documents = joinDocumentsPreviewProvider(workspaceSlug_);
  scope_.watch(documents, [this](const foundation::AsyncValue<QList<JoinDocument>>& value) {
    // A reload keeps the documents it had; a failure without earlier documents leaves none.
    documents_ = value.value().value_or(QList<JoinDocument>());
    render();
  });
  // Reported when the documents arrive (not for the state they are in when the section is built), so that
  // the screen learns the consent document's version as soon as there is one.
  scope_.listen(documents, [this](const std::optional<foundation::AsyncValue<QList<JoinDocument>>>&,
                                  const foundation::AsyncValue<QList<JoinDocument>>& next) {
    if (next.hasValue() && family_) emitSelection();
  });
  scope_.watch(myFamilyControllerProvider, [this](const foundation::AsyncValue<MyFamily>& value) {
    family_ = value.value();
    const bool taken = !childIds_.isEmpty();
    keepEligibleTicks();
    render();
    // Ticks taken over before the family was known are reported now that they can be checked.
    if (taken && family_) emitSelection();
  });
}

void FormAttendeesSection::takeTicks(const QList<qint64>& childIds, bool consentGiven) {
  childIds_ = childIds.mid(0, kMaxChildren);
  consentGiven_ = consentGiven;
  keepEligibleTicks();
  render();
  if (family_) emitSelection();
}

void FormAttendeesSection::keepEligibleTicks() {
  if (family_) {
    childIds_.removeIf([this](qint64 id) {
      return std::none_of(family_->members.begin(), family_->members.end(), [id](const FamilyMember& member) {
        return member.personId == id && attendeesEligibleChild(member);
      });
    });
  }
  if (childIds_.isEmpty()) consentGiven_ = false;
}

void FormAttendeesSection::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) render();
}

std::optional<JoinDocument> FormAttendeesSection::consentDocument() const {
  for (const JoinDocument& document : documents_)
    if (document.kind == kAttendeesConsentKind) return document;
  return std::nullopt;
}

void FormAttendeesSection::render() {
  // Built again when the family loads and with each tick: the rows take the section's place in the form's
  // Tab order (made late, they would come after Submit and the window's last control), and the keyboard stays
  // on the row just ticked rather than falling out of the form.
  RebuiltPart rebuilt({body_});
  body_ = nullptr;
  if (!family_) return;
  const FormsFieldsStrings s = FormsFieldsStrings::of(this);
  body_ = new QWidget(this);
  body_->setObjectName(u"form-attendees-section"_s);
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);

  auto* title = new KitLabel(
      s.formFieldsAttendeesTitle(), TextStyles::headline,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, body_);
  title->setObjectName(u"form-attendees-title"_s);
  column->addWidget(title);
  auto* hint = new KitLabel(
      s.formFieldsAttendeesHint(), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, body_);
  hint->setMaxLines(4);
  column->addWidget(hint);
  column->addSpacing(4);

  auto* self = new FormCheckRow(s.formFieldsAttendeesMe(), body_);
  self->setObjectName(u"form-attendee-self"_s);
  self->setChecked(true);  // always in and not changeable: no callback, so it shows as fixed
  column->addWidget(self);

  addChildren(column);
  if (!childIds_.isEmpty()) addConsent(column);
  layout_->addWidget(body_);
  rebuilt.place(body_);
  rebuilt.handBack(body_);
  rebuilt.drop();
}

// A row per child who may come (ticking stops at the most allowed), or the line that there is none.
void FormAttendeesSection::addChildren(QVBoxLayout* column) {
  const FormsFieldsStrings s = FormsFieldsStrings::of(this);
  QPointer<FormAttendeesSection> guard(this);
  int eligible = 0;
  for (const FamilyMember& member : family_->members) {
    if (!attendeesEligibleChild(member)) continue;
    ++eligible;
    const qint64 id = member.personId;
    const bool ticked = childIds_.contains(id);
    auto* row = new FormCheckRow(formAttendeeName(s, member.firstName, member.lastName), body_);
    row->setObjectName(u"form-attendee-child-"_s + QString::number(id));
    row->setChecked(ticked);
    if (ticked || childIds_.size() < kMaxChildren) {
      row->setOnToggled([guard, id](bool on) {
        if (guard) guard->toggleChild(id, on);
      });
    }
    column->addWidget(row);
  }
  if (eligible == 0) {
    auto* none = new KitLabel(
        s.formFieldsAttendeesNoChildren(), TextStyles::footnote,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, body_);
    none->setObjectName(u"form-attendees-no-children"_s);
    none->setMaxLines(4);
    column->addWidget(none);
  }
}

// The parent's consent for the ticked children, and the link to the document it agrees to.
void FormAttendeesSection::addConsent(QVBoxLayout* column) {
  const FormsFieldsStrings s = FormsFieldsStrings::of(this);
  QPointer<FormAttendeesSection> guard(this);
  column->addSpacing(6);
  auto* consent = new FormCheckRow(s.formFieldsAttendeesConsent(), body_);
  consent->setObjectName(u"form-attendees-consent"_s);
  consent->setChecked(consentGiven_);
  consent->setOnToggled([guard](bool on) {
    if (guard) guard->setConsent(on);
  });
  column->addWidget(consent);
  const std::optional<JoinDocument> document = consentDocument();
  if (document && !document->renderPath.isEmpty()) {
    const QString path = document->renderPath;
    auto* link = new FormLinkText(s.formFieldsAttendeesConsentLink(), body_);
    link->setObjectName(u"form-attendees-consent-link"_s);
    link->setOnTap([guard, path] {
      if (guard) guard->openConsent(path);
    });
    auto* indent = new QHBoxLayout;
    indent->setContentsMargins(34, 0, 0, 0);
    indent->addWidget(link);
    indent->addStretch(1);
    column->addLayout(indent);
  }
}

void FormAttendeesSection::toggleChild(qint64 personId, bool ticked) {
  if (ticked) {
    if (!childIds_.contains(personId) && childIds_.size() < kMaxChildren) childIds_.append(personId);
  } else {
    childIds_.removeAll(personId);
  }
  if (childIds_.isEmpty()) consentGiven_ = false;
  render();
  emitSelection();
}

void FormAttendeesSection::setConsent(bool given) {
  consentGiven_ = given;
  render();
  emitSelection();
}

void FormAttendeesSection::emitSelection() {
  if (!family_ || !onChanged_) return;
  AttendeesSelection selection;
  selection.selfPersonId = family_->selfPersonId;
  selection.childPersonIds = childIds_;
  selection.consentGiven = consentGiven_;
  if (const std::optional<JoinDocument> document = consentDocument())
    selection.parentalConsent =
        FormParentalConsent{.hash = document->textHash, .version = document->textVersion};
  onChanged_(selection);
}

void FormAttendeesSection::openConsent(const QString& renderPath) {
  const QString language = textsLocaleName(this);
  if (auto links = scope_.read(deepLinkExternalLinksProvider))
    links->openJoinDocument(legalLangCode(language), renderPath);
}

}  // namespace halvoren
