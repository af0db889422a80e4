// The pieces the own-profile screens of settings share: the states they show while the profile loads or when
// it failed, the question before unsaved edits are dropped, and the texts of their photo.
//
//   column->addWidget(makeProfileLoading(page.column));
//   if (co_await askDiscardProfileChanges(this)) close();
//
// UI thread only.
#pragma once

#include "app/features/settings/application/edit_profile_controller.h"

#include "foundation/async/task.h"
#include "foundation/reactive/async_value.h"
#include "halvoren_api/model/users_models.h"

#include <QtCore/QString>

#include <optional>

class QWidget;

namespace halvoren {

class KitLabel;

// A centred spinner of the profile's loading.
QWidget* makeProfileLoading(QWidget* parent);
// "This page is under construction", centred: a profile that could not be loaded.
KitLabel* makeProfileUnderConstruction(QWidget* parent);
// The page an editor shows until the profile is there: the spinner while it loads, the error text when it
// failed, each centred in a column of its own.
QWidget* makeProfilePendingPage(const foundation::AsyncValue<api::UserProfileResponse>& profile,
                                QWidget* parent);
// Asks "Discard changes?"; true only for Discard.
QCoro::Task<bool> askDiscardProfileChanges(QWidget* context);
// The four texts of a profile submit, in `context`'s language.
EditProfileMessages editProfileMessages(const QWidget* context);
// What a refused photo pick says, none when the pick was not refused.
std::optional<QString> avatarRefusalText(EditAvatarRefusal refusal, const QWidget* context);
// The birth date in the language's long form ("17 May 1990", "17 мая 1990 г.").
QString profileBirthDateText(const QDate& date, const QWidget* context);
// Initials from the first letters of the first and the last name, each left out when missing.
QString profileInitials(const QString& firstName, const QString& lastName);

}  // namespace halvoren
