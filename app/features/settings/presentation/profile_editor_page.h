// ProfileEditorPage: what the one-field editors of the own profile share (the "about" text, the username): the
// app bar with the editor's title and "Done", the pending page until the profile is there, then the editor's
// form in a scroll page of the form's width with the inline error below it, and "Done" live only while the
// editor can save.
//
// An editor builds its fields in `buildFields`, saves in `submit`, and calls `start()` at the end of its
// constructor; it calls `renderFooter` from its own render with the error and whether it can save.
//
//   class EditBioScreen : public ProfileEditorPage { … };   // edit_bio_screen.cpp
//
// Keys, after the editor's key prefix ("edit-bio"): "-screen", "-done", "-error". UI thread only; the container
// outlives the page.
#pragma once

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "halvoren_api/model/users_models.h"

#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

class AuthTopBar;
class AuthTopBarCheckButton;

class ProfileEditorPage : public QWidget {
  Q_OBJECT

 public:
  ~ProfileEditorPage() override;

  virtual QCoro::Task<> submit() = 0;
  // Leaves the editor; an editor that asks before dropping unsaved changes does so here.
  virtual QCoro::Task<> back();

 protected:
  // `area` names the editor's background work; `spacing` is the form column's.
  ProfileEditorPage(foundation::ProviderContainer& container, QString keyPrefix, QString area, int spacing,
                    QWidget* parent);

  // Shows the pending page, or the form once the profile is there; the editor calls it last in its constructor.
  void start();
  // The editor's own fields, added to `column`'s `layout` above the inline error.
  virtual void buildFields(const api::UserProfileResponse& profile, QWidget* column, QVBoxLayout* layout) = 0;
  // The inline error under the form and whether "Done" saves.
  void renderFooter(const std::optional<QString>& inlineError, bool canSave);
  bool formBuilt() const { return formBuilt_; }
  AuthTopBar* topBar() const { return topBar_; }
  const QString& area() const { return area_; }

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;

 private:
  void showProfileState();
  void buildForm(const api::UserProfileResponse& profile);

  QString keyPrefix_;
  QString area_;
  int spacing_;
  AuthTopBar* topBar_ = nullptr;
  AuthTopBarCheckButton* done_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  QWidget* body_ = nullptr;
  QWidget* errorSlot_ = nullptr;
  bool formBuilt_ = false;
};

}  // namespace halvoren
