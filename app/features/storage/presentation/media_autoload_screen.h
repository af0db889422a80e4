// StorageAutoloadScreen: which incoming media the client downloads by itself, on Wi-Fi and on mobile data
// (photos, voice, video and files up to a size), in which kinds of chats, and the reset to the defaults.
//
//   auto* screen = new StorageAutoloadScreen(container);   // "/settings/storage/autoload"
//
// Stateless: it shows the autoload controller's policy and rebuilds its page on each change, the keyboard kept
// on the control that made it; every control calls one setter, which stores the change at once. UI thread
// only; the container outlives the screen.
#pragma once

#include "app/l10n/storage_strings.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

namespace halvoren {

class RebuiltScrollPage;
struct MediaAutoloadPolicy;
enum class AutoloadNetwork;

// The limits offered for video and for files, and the limit a switch turned on starts with (the first).
const QList<qint64>& autoloadVideoLimits();
const QList<qint64>& autoloadFileLimits();
// "10 MB" / "10 МБ": the whole number of MiB.
QString autoloadLimitLabel(qint64 bytes, const StorageStrings& texts);

class StorageAutoloadScreen : public QWidget {
  Q_OBJECT

 public:
  explicit StorageAutoloadScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void render(const MediaAutoloadPolicy& policy);
  QWidget* networkSection(const MediaAutoloadPolicy& policy, AutoloadNetwork network, QWidget* parent);

  foundation::ConsumerScope scope_;
  RebuiltScrollPage* body_ = nullptr;
};

}  // namespace halvoren
