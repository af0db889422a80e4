// The church's public forms on its page: a form of no event on its own is one action row; the forms of one
// event stand in one card headed by the event's name, dates and venue (a tap opens the event's poster page
// when it has one); the forms of no event, when there are several, share a card without a header. A form's
// row opens its page "/c/<slug>/forms/<id>"; under its description a chip tells when registration is not
// simply open, and a badge at the end says that the visitor already sent it.
//
//   layout->addWidget(new ShowcaseFormsBlock(slug, group, [](const QString& to) { push(to); }, this));
//
// Keys: "showcase-form-<id>", "showcase-forms-event-<group key>", "form-seats-badge",
// "form-registered-badge". UI thread only.
#pragma once

#include "app/features/church/presentation/page/showcase_forms_groups.h"
#include "app/l10n/church_page_strings.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

using ShowcaseNavigate = std::function<void(const QString& location)>;

// The chip of a form's registration: none without one, or while it is open with seats to spare.
std::optional<QString> formSeatsLabel(const ChurchPageStrings& texts,
                                      const std::optional<PublicFormRegistration>& registration);

// A form of no event shown on its own: the description as sent, else "Fill in online".
QWidget* makeSingleFormRow(const QString& slug, const PublicFormCard& form, ShowcaseNavigate navigate,
                           QWidget* parent);

class ShowcaseFormsBlock : public QWidget {
  Q_OBJECT

 public:
  ShowcaseFormsBlock(const QString& slug, const ShowcaseFormsGroup& group, ShowcaseNavigate navigate,
                     QWidget* parent = nullptr);

  // The event's header row, none for the forms of no event.
  QWidget* eventHeader() const { return header_; }
  QList<QWidget*> formRows() const { return rows_; }

 private:
  QWidget* header_ = nullptr;
  QList<QWidget*> rows_;
};

}  // namespace halvoren
