// Every provider whose default is empty (tools/seam_finder.py lists them from the sources at build time) is
// either filled by the container the client makes for a signed-in start, or named below with the reason it
// stays empty in this client. A piece built and tested beside its fakes but never wired shows nothing to the
// member; this is where such a gap is caught, for the seams there are now and for the next one added.
#include "app/main/start_up_overrides.h"

#include "app/main/start_up_ports.h"

#include "foundation/ports/fake_link_intake.h"

#include <gtest/gtest.h>

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace halvoren {
namespace {

struct FoundSeam {
  const char* name;
  const char* where;
  const char* emptyDefault;
};

const FoundSeam kFoundSeams[] = {
#include "app/main/client_seams_found.inc"
};

struct LeftEmpty {
  const char* name;
  const char* reason;
};

// The seams this client leaves on their empty default, each with why. Inert on a desktop: what the platform
// does not have or this build does not do.
const LeftEmpty kLeftEmpty[] = {
    {"pushPermissionPlatformProvider", "no push service on a desktop, so no permission to ask about"},
    {"notificationPermissionProbeProvider", "no push service on a desktop: the permission stays unknown"},
    {"appGroupStoreProvider", "no store shared with home-screen panels or app extensions on a desktop"},
    {"taskAttentionCountProvider",
     "read only to mirror counts into the app group store, which is inert here"},
    {"audioSessionPortProvider", "no audio session to configure on a desktop"},
    {"qrScannerProvider", "no camera on a desktop: the scanner scans nothing and says so"},
    {"imageCropperProvider", "no cropping screen on a desktop: a picked picture is taken as it is"},
    {"shareIntentSourceProvider", "the desktop has no channel for content shared from other applications"},
    {"checkInCuesProvider", "the desktop check-in desk makes no sound"},
};

// The providers and families the container of a signed-in start overrides, by name. The platform's ports are
// those of the real process (StartUpPorts::system), which start-up hands on as it does at every start.
QSet<QString> overriddenInTheClient() {
  const StartUpPorts system = StartUpPorts::system(std::make_shared<foundation::FakeLinkIntake>());
  StartUpObjects objects;
  objects.environment = system.environment;
  objects.hasStoredTokens = true;
  objects.clock = system.clock;
  objects.secureStorage = system.secureStorage;
  objects.transport = system.transport;
  objects.links = system.links;
  objects.audioPlayer = system.audioPlayer;
  objects.audioRecorder = system.audioRecorder;
  objects.videoPlayerFactory = system.videoPlayerFactory;
  objects.desktopNotifications = system.desktopNotifications;
  QSet<QString> names;
  for (const foundation::Override& o : startUpOverrides(objects)) names.insert(o.name());
  return names;
}

TEST(ClientSeamsTest, EverySeamIsFilledByTheClientOrNamedWithItsReason) {
  const QSet<QString> overridden = overriddenInTheClient();
  QHash<QString, QString> named;
  for (const LeftEmpty& entry : kLeftEmpty)
    named.insert(QLatin1String(entry.name), QLatin1String(entry.reason));
  QStringList unwired;
  for (const FoundSeam& seam : kFoundSeams) {
    const QString name = QLatin1String(seam.name);
    if (overridden.contains(name) || named.contains(name)) continue;
    unwired << name + QStringLiteral(" (") + QLatin1String(seam.where) + QStringLiteral(", default ") +
                   QLatin1String(seam.emptyDefault) + u')';
  }
  EXPECT_TRUE(unwired.isEmpty())
      << "these providers keep their empty default in the client: override each where app/main makes the "
         "container, or name it in kLeftEmpty with the reason it stays empty:\n  "
      << unwired.join(QStringLiteral("\n  ")).toStdString();
}

TEST(ClientSeamsTest, TheListOfSeamsLeftEmptyNamesOnlySeamsTheClientLeavesEmpty) {
  const QSet<QString> overridden = overriddenInTheClient();
  QSet<QString> found;
  for (const FoundSeam& seam : kFoundSeams) found.insert(QLatin1String(seam.name));
  for (const LeftEmpty& entry : kLeftEmpty) {
    const QString name = QLatin1String(entry.name);
    EXPECT_FALSE(overridden.contains(name))
        << entry.name << " is filled by the client now: take it off the list";
    EXPECT_TRUE(found.contains(name)) << entry.name << " has no empty default (or no longer exists)";
  }
}

TEST(ClientSeamsTest, TheFinderSeesTheSeamsOfEveryKind) {
  // One of each form the sources use: none, an empty set, false, zero, a default-made callable, a no-op
  // callable, a stand-in object, a family, a value made of a capture-less no-op or of a callable that gives
  // nothing, an empty const table or registry, a builder that builds nothing, one made by a helper handed its
  // name, an in-memory stand-in store and a future that only throws; a finder that lost one would let that
  // kind slip past.
  QSet<QString> found;
  for (const FoundSeam& seam : kFoundSeams) found.insert(QLatin1String(seam.name));
  for (const char* name :
       {"chatsOtherWorkspacesUnreadProvider", "chatListBlockedUserIdsProvider",
        "pushPermissionPlatformProvider", "chatsTabIntroRequestsCountProvider",
        "registrationOutcomeExtraProvider", "chatsWorkspaceSwitcherProvider", "shareIntentSourceProvider",
        "eventCheckInAllowedProvider", "archiveListRefreshProvider", "chatListLoadedRowsProvider",
        "settingsPaneRoutesProvider", "homePaneRegistryProvider", "churchCovenantSectionBuilderProvider",
        "churchInviteBannerBuilderProvider", "songPrefsStoreProvider", "myWorkspaceMembershipProvider"}) {
    EXPECT_TRUE(found.contains(QLatin1String(name))) << name;
  }
}

}  // namespace
}  // namespace halvoren
