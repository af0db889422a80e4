// SongLyricsEditorScreen: the church's own arrangement of a song as ChordPro text, with its key and caption,
// and the Save that makes it what the church sees. It picks the arrangement to edit (the church's own, else
// a fork of the one it sees), forks on the first save, and after a save whose default switch failed goes on
// patching the saved arrangement.
//
//   auto* editor = new SongLyricsEditorScreen(container, song.slug, song.title);    // as "/songs/edit?slug=…"
//   std::any result = co_await router->push(songEditLocation(slug), songRouteExtra(song));
//   if (auto* saved = std::any_cast<SongArrangement>(&result)) show(*saved);
//
// Leaving with unsaved changes asks first (the back button and the router's pop both). The result of the
// route is the saved SongArrangement, or none. Keys: "song-edit-loading", "song-edit-load-error",
// "song-edit-retry", "song-edit-empty", "song-edit-body", "song-edit-key", "song-edit-caption",
// "song-edit-notice", "song-edit-error", "song-edit-save". UI thread only; the container outlives the screen.
#pragma once

#include "app/features/songs/domain/song_arrangement.h"

#include "app/core/ui/inputs/text_editing_controller.h"
#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <any>
#include <functional>
#include <optional>

class QStackedLayout;

namespace halvoren {

class HalvorenAppBar;
class HalvorenTextField;
class KitLabel;
class KitTextButton;
class PrimaryButton;

class SongLyricsEditorScreen : public QWidget {
  Q_OBJECT

 public:
  SongLyricsEditorScreen(foundation::ProviderContainer& container, QString slug,
                         std::optional<QString> songTitle = std::nullopt, QWidget* parent = nullptr);
  ~SongLyricsEditorScreen() override;

  // The form as typed: the body unchanged, key and caption trimmed.
  SongArrangementDraft currentDraft() const;
  bool isDirty() const;
  bool canSave() const;
  const std::optional<SongEditTarget>& target() const { return target_; }

  // The router's veto: keeps the page (and asks) while there are unsaved changes.
  std::function<bool()> popVeto();
  // The top bar's back.
  void requestClose();
  QCoro::Task<> save();
  QCoro::Task<> load();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  void buildForm();
  void fillFrom(const SongArrangementDraft& draft);
  void refresh();
  void showPage();
  QCoro::Task<> confirmDiscard();
  void leave(std::any result);
  void refreshCatalogues();

  foundation::ProviderContainer* container_;
  QString slug_;
  std::optional<QString> songTitle_;
  bool loading_ = true;
  std::optional<QString> loadFailure_;
  bool saving_ = false;
  std::optional<QString> saveFailure_;
  std::optional<SongEditTarget> target_;
  std::optional<SongArrangementDraft> baseline_;
  bool leaving_ = false;
  bool asking_ = false;
  bool vetoInstalled_ = false;

  TextEditingController body_;
  TextEditingController key_;
  TextEditingController caption_;

  HalvorenAppBar* bar_ = nullptr;
  QStackedLayout* pages_ = nullptr;
  QWidget* loadingPage_ = nullptr;
  QWidget* failurePage_ = nullptr;
  KitLabel* failureText_ = nullptr;
  KitTextButton* retry_ = nullptr;
  KitLabel* emptyText_ = nullptr;
  QWidget* emptyPage_ = nullptr;
  QWidget* formPage_ = nullptr;
  HalvorenTextField* bodyField_ = nullptr;
  HalvorenTextField* keyField_ = nullptr;
  HalvorenTextField* captionField_ = nullptr;
  KitLabel* notice_ = nullptr;
  KitLabel* error_ = nullptr;
  PrimaryButton* saveButton_ = nullptr;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
