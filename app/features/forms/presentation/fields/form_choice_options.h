// The option views of the choice fields: a multiple choice as pills or check rows, the rows of a context
// choice (a radio, the label, note, tags, people, a two-line description and a status line with seats or
// why the option is closed, and a "Details" link), and the cards that stand in for a field this client
// cannot edit. They keep no state: the field editor passes what is chosen and the callbacks.
//
//   auto* pills = buildFormChoiceMulti(field, chosen, formOptionsRenderAsPills(field.options),
//                                      [this, key = field.key](const QString& o) { toggle(key, o); }, card);
//   auto* row = buildFormContextOptionRow(option, chosenValue, strings, onSelect, onDetails, card);
//
// Keys: each pill or multiple-choice row "form-field-<key>-option-<option text>"; the "Details" link of a
// context option "form-option-details-<value>"; the caller keys context rows and the unavailable cards.
// UI thread only.
#pragma once

#include "app/features/forms/domain/form_field_option_view.h"
#include "app/features/forms/domain/form_fill.h"
#include "app/l10n/forms_fields_strings.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

class FormsFieldsStrings;

// The status line's text of a context option: for an available one its seats left, else "Only a few seats
// left" when seats are low, else none; for an unavailable one why it cannot be chosen.
std::optional<QString> formOptionStatusText(const FormsFieldsStrings& localizations,
                                            const FormFieldOptionView& option);
// Whether a context option offers "Details": a description that is not blank, or people.
bool formOptionHasDetails(const FormFieldOptionView& option);
// The names line of an option's people: the first two names, each a received run, and "+N" for the rest,
// joined by ", ".
QString formOptionPeopleText(const QList<FormFieldOptionPersonView>& people);

QWidget* buildFormChoiceMulti(const FormFillField& field, const QList<QString>& selected, bool asPills,
                              std::function<void(const QString&)> onToggle, QWidget* parent = nullptr);

// `onSelect` is used only when the option is available; `onDetails` whenever the option offers details.
QWidget* buildFormContextOptionRow(const FormFieldOptionView& option,
                                   const std::optional<QString>& selectedValue,
                                   const FormsFieldsStrings& localizations, std::function<void()> onSelect,
                                   std::function<void()> onDetails, QWidget* parent = nullptr);

// A card with a muted icon and `message` in small secondary text.
QWidget* buildFormUnavailableField(const QString& message, QWidget* parent = nullptr);
// The card of a context choice without options: 'Options for "<label>" are not available right now'.
QWidget* buildFormContextChoiceUnavailable(const FormsFieldsStrings& strings, const QString& label,
                                           QWidget* parent = nullptr);

// The round picture of an option's person at `size`: initials on a colour chosen from the name.
QWidget* buildFormOptionAvatar(const FormFieldOptionPersonView& person, double size,
                               QWidget* parent = nullptr);

}  // namespace halvoren
