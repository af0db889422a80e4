// ContactPickerRecorder: a stand-in for the address book's picker in the chat screens' tests: it keeps the
// options a screen built the picker with and every selection and exclusion handed to it later, so that a test
// calls the screen's own toggle or pick action and sees what the screen hands back.
//
//   ContactPickerRecorder picker;
//   overrides.push_back(contactPickerBuilderProvider.overrideWithValue(picker.builder()));
//   picker.options->onToggle(contact);
//   EXPECT_EQ(picker.selections.last(), (QList<qint64>{8}));
//
// Test equipment; UI thread only; outlives the screens it builds for.
#pragma once

#include "app/features/contacts/application/contact_picker_providers.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren::testing {

struct ContactPickerRecorder {
  std::optional<ContactPickerOptions> options;
  QList<QList<qint64>> selections;
  QList<QSet<qint64>> exclusions;
  int built = 0;

  ContactPickerBuilder builder() {
    return [this](foundation::ProviderContainer&, ContactPickerOptions given, QWidget* parent) {
      options = std::move(given);
      ++built;
      auto* widget = new QWidget(parent);
      widget->setObjectName(QStringLiteral("recorded-contact-picker"));
      // The picker takes over the caller's header and leading rows.
      if (options->header) options->header->setParent(widget);
      for (QWidget* row : options->leading) row->setParent(widget);
      return ContactPickerHandle{
          .widget = widget,
          .setSelectedUserIds = [this](QList<qint64> ids) { selections.append(std::move(ids)); },
          .setExcludeUserIds = [this](QSet<qint64> ids) { exclusions.append(std::move(ids)); },
      };
    };
  }
};

}  // namespace halvoren::testing
