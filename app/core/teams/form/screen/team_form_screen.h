// TeamFormScreen: the parts a group's and a ministry's form screen share, for a feature's form screen to
// derive from: the bar (title, back or the done action, the check button), the name and description fields,
// the submit error, the archive row with its confirmation, the main button, and what follows a save (the done
// action, or a pop with the saved team as the push result) or an archive (the done action, or "/home"). The
// feature builds its own fields between these parts and renders its own state.
//
//   GroupFormScreen::GroupFormScreen(…) : TeamFormScreen(container, group != nullptr, onDone, kKeys, parent) {
//     const ScrollPage page = buildPage(texts);
//     addNameField(page, s.groupFormName(), [this](const QString& t) { controller()->setName(t); });
//     …
//     addSubmitParts(page, texts, group->viewerRole == GroupViewerRole::admin);
//   }
//
// Keys from TeamFormKeys::form: the screen itself, "<form>-body", "-name", "-description", "-submit-error",
// "-archive" and "-archive-confirm"; the two buttons take their own keys. UI thread only; every step after
// an await checks that the screen is still shown.
#pragma once

#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <any>
#include <functional>
#include <optional>

namespace halvoren {

class AuthTopBarCheckButton;
class HalvorenFormRow;
class HalvorenTextField;
class KitLabel;
class PrimaryButton;

struct TeamFormTexts {
  QString newTitle;
  QString editTitle;
  QString create;
  QString save;
  QString archiveRow;
  QString archiveTitle;
  QString archiveText;
  QString archiveConfirm;
  QString cancel;
};

struct TeamFormKeys {
  QString form;
  QString check;
  QString primary;
  // The tag of the screen's background work in the console ("[GroupForm]").
  QString area;
};

class TeamFormScreen : public QWidget {
  Q_OBJECT

 public:
  ~TeamFormScreen() override;

  bool isEditing() const { return editing_; }

  // The steps behind the check button and the archive row (tests run them directly): a save that succeeds
  // goes on as finishWith() says; an archive asks first and then runs the done action or goes home.
  QCoro::Task<> submit();
  QCoro::Task<> archive();

 protected:
  TeamFormScreen(foundation::ProviderContainer& container, bool editing, std::function<void()> onDone,
                 TeamFormKeys keys, QWidget* parent);

  foundation::ConsumerScope& scope() const { return scope_; }
  const std::function<void()>& onDone() const { return onDone_; }
  const TeamFormKeys& keys() const { return keys_; }
  TextEditingController& nameText() { return name_; }
  TextEditingController& descriptionText() { return description_; }

  // The bar and the scrolling column below it, which the build steps fill from the top.
  ScrollPage buildPage(const TeamFormTexts& texts);
  void addNameField(const ScrollPage& page, const QString& label,
                    std::function<void(const QString&)> onChanged);
  void addDescriptionField(const ScrollPage& page, const QString& label,
                           std::function<void(const QString&)> onChanged);
  // The submit error, the archive row when `archivable` and the main button.
  void addSubmitParts(const ScrollPage& page, const TeamFormTexts& texts, bool archivable);

  // Sends the draft through the feature's controller: the saved team (the feature's pointer), or nothing.
  // What follows the await touches nothing of the screen.
  virtual QCoro::Task<std::any> sendDraft() = 0;
  // Archives the team through the feature's controller; whether it was archived. Same rule after the await.
  virtual QCoro::Task<bool> archiveTeam() = 0;

  // The shared parts as the draft stands; none of the actions runs while a request is running.
  void renderShared(const std::optional<QString>& nameError, const std::optional<QString>& submitError,
                    bool submitting);

  // After a save: the done action, or a pop of the pane or the router with `saved` as the result.
  void finishWith(std::any saved);

  // A value on the right of a form row, in the secondary colour.
  static KitLabel* valueLabel(const QString& key);
  // A note under the cards, its text in line with the cards' texts.
  static QWidget* inset(QWidget* child, QWidget* parent);

 private:
  static QCoro::Task<> runSubmit(QPointer<TeamFormScreen> self);
  static QCoro::Task<> runArchive(QPointer<TeamFormScreen> self);

  mutable foundation::ConsumerScope scope_;
  const bool editing_;
  const std::function<void()> onDone_;
  const TeamFormKeys keys_;
  TeamFormTexts texts_;
  TextEditingController name_;
  TextEditingController description_;
  HalvorenTextField* nameField_ = nullptr;
  HalvorenTextField* descriptionField_ = nullptr;
  AuthTopBarCheckButton* check_ = nullptr;
  KitLabel* submitError_ = nullptr;
  QWidget* submitErrorHolder_ = nullptr;
  HalvorenFormRow* archiveRow_ = nullptr;
  PrimaryButton* primary_ = nullptr;
};

}  // namespace halvoren
