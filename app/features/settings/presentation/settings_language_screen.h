// SettingsLanguageScreen: the choice of the interface language, Russian or English, with seven more listed
// as coming soon. A tap switches the whole interface at once and stores the choice (kept across restarts);
// a failed store keeps the new language for this run, records a breadcrumb and says so in a toast.
//
//   new SettingsLanguageScreen(container, [pane] { pane->clear(); });   // the pane's section
//   new SettingsLanguageScreen(container, {});                           // the route: a tap also leaves
//
// Keys: "settings-language-ru", "settings-language-en", "settings-language-soon-<code>". UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <utility>

namespace halvoren {

class AppOverlay;
class HalvorenFormRow;
class RebuiltScrollPage;

class SettingsLanguageScreen : public QWidget {
  Q_OBJECT

 public:
  SettingsLanguageScreen(foundation::ProviderContainer& container, std::function<void()> onClose,
                         QWidget* parent = nullptr);

  // Applies and stores `code`; a failure shows `failureText` in `overlay` (taken before the wait).
  static QCoro::Task<> persistLocale(foundation::ProviderContainer* container, QPointer<AppOverlay> overlay,
                                     QString failureText, QString code);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();
  void choose(const QString& code);
  void back();

  foundation::ConsumerScope scope_;
  std::function<void()> onClose_;
  RebuiltScrollPage* body_ = nullptr;
  // The rows once built, by language code, and the coming-soon rows: a switch updates them in place.
  QList<std::pair<QString, QPointer<HalvorenFormRow>>> rows_;
  QList<QPointer<HalvorenFormRow>> soon_;
  // The code of the row that shows the check mark.
  QString checked_;
};

}  // namespace halvoren
