// ChildFormScreen: "/settings/family/child", the form of one child: with a FamilyMember as the route's extra
// it changes (or deletes) that child, without one it adds a new child. Save checks every field at once
// (names, sex, birth date, a phone in international form that the numbering plan knows) and shows each
// failure under its field; then it sends the child, and success goes back to the family screen, which shows
// the family the server answered. While a save or removal runs every control and the back action are
// withdrawn; a failure shows in the banner above Save and gives the form back; a reply after the form has
// gone changes nothing.
//
//   auto* form = new ChildFormScreen(container, member);     // std::nullopt: a new child
//
// Keys: "child-form-screen", "child-last-name", "child-first-name", "child-middle-name", "child-sex-MALE",
// "child-sex-FEMALE", "child-sex-error", "child-birth-date", "child-birth-date-error", "child-phone",
// "child-error-banner", "child-save", "child-delete". UI thread only; the container outlives the screen.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/family/domain/family_member.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

#include <exception>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class AuthTopBar;
class ErrorBannerBox;
class HalvorenFormRow;
class HalvorenTextField;
class KitLabel;
class KitTextButton;
class PrimaryButton;

class ChildFormScreen : public QWidget {
  Q_OBJECT

 public:
  ChildFormScreen(foundation::ProviderContainer& container, std::optional<FamilyMember> member,
                  QWidget* parent = nullptr);
  ~ChildFormScreen() override;

  struct FieldErrors {
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> sex;
    std::optional<QString> birthDate;
    std::optional<QString> phone;
    bool operator==(const FieldErrors&) const = default;
  };

  bool isEdit() const { return member_.has_value(); }
  bool isBusy() const { return busy_; }
  TextEditingController* firstName() { return &firstName_; }
  TextEditingController* lastName() { return &lastName_; }
  TextEditingController* middleName() { return &middleName_; }
  TextEditingController* phone() { return &phone_; }
  const std::optional<QDate>& birthDate() const { return birthDate_; }
  const std::optional<QString>& sex() const { return sex_; }
  const FieldErrors& errors() const { return errors_; }
  const std::optional<QString>& banner() const { return banner_; }

  void chooseSex(const QString& sex);
  QCoro::Task<> submit();
  QCoro::Task<> pickBirthDate();
  QCoro::Task<> confirmDelete();

 protected:
  // The page colour of the theme: the screen shows in panes and windows that paint none of their own.
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void close();
  // What a failed save or removal shows.
  void failed(const std::exception_ptr& failure);
  KitLabel* fieldError(QVBoxLayout* column, const QString& key);
  HalvorenFormRow* sexRow(const QString& value, const QString& label);
  QDate today() const;

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  std::optional<FamilyMember> member_;
  TextEditingController firstName_;
  TextEditingController lastName_;
  TextEditingController middleName_;
  TextEditingController phone_;
  std::optional<QDate> birthDate_;
  std::optional<QString> sex_;
  FieldErrors errors_;
  std::optional<QString> banner_;
  bool busy_ = false;

  AuthTopBar* topBar_ = nullptr;
  HalvorenTextField* lastNameField_ = nullptr;
  HalvorenTextField* firstNameField_ = nullptr;
  HalvorenTextField* middleNameField_ = nullptr;
  HalvorenFormRow* maleRow_ = nullptr;
  HalvorenFormRow* femaleRow_ = nullptr;
  KitLabel* sexError_ = nullptr;
  HalvorenFormRow* birthDateRow_ = nullptr;
  KitLabel* birthDateError_ = nullptr;
  HalvorenTextField* phoneField_ = nullptr;
  ErrorBannerBox* bannerBox_ = nullptr;
  PrimaryButton* save_ = nullptr;
  KitTextButton* delete_ = nullptr;
};

}  // namespace halvoren
