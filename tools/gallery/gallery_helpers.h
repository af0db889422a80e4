// Small helpers the gallery's area files share: the padded column and row most stages lay their controls out
// in, the language test of entries built in English and Russian, the moment sample data is shown at, the
// coroutines of sample operations that finish at once, and the host widget that owns the provider container
// of the views it holds.
//
//   auto* c = stageColumn(stage);
//   auto* host = new GalleryContainerHost(std::move(overrides), stage);
//   new ChatFoldersBar(host->container(), host);
//   ops.setMuted = [](qint64, bool) { return galleryDone(ChatMembershipOutcome::success); };
//
// UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"
#include "foundation/time/date_time.h"

#include <QtCore/QString>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

namespace halvoren::gallery {

// A column filling `stage`, 16 px in from its edges, 14 px between controls.
inline QVBoxLayout* stageColumn(QWidget* stage) {
  auto* layout = new QVBoxLayout(stage);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(14);
  return layout;
}

// A row appended to `parent`, 12 px between controls.
inline QHBoxLayout* stageRow(QVBoxLayout* parent) {
  auto* layout = new QHBoxLayout;
  layout->setSpacing(12);
  parent->addLayout(layout);
  return layout;
}

// The wall-clock moment the sample data of the chat and task entries is shown at.
inline const foundation::DateTime kGalleryNow = foundation::DateTime::local(2026, 12, 16, 15, 0);

inline bool isRussian(const QString& language) { return language == QLatin1String("ru"); }

// A task that finishes at once: a sample operation with nothing to do.
inline QCoro::Task<> galleryDone() { co_return; }

// A task that finishes at once with `value`.
template <typename T>
QCoro::Task<T> galleryDone(T value) {
  co_return value;
}

// Awaits the task of a shown sheet, whose result an entry does not read, so that it can be spawned.
template <typename T>
QCoro::Task<> awaitSheet(QCoro::Task<T> shown) {
  co_await shown;
}

// Owns the container of the views it holds; the views go first, while the container is still there.
class GalleryContainerHost : public QWidget {
 public:
  GalleryContainerHost(std::vector<foundation::Override> overrides, QWidget* parent)
      : QWidget(parent), container_(std::make_unique<foundation::ProviderContainer>(std::move(overrides))) {}
  ~GalleryContainerHost() override { qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly)); }
  foundation::ProviderContainer& container() { return *container_; }

 private:
  std::unique_ptr<foundation::ProviderContainer> container_;
};

}  // namespace halvoren::gallery
