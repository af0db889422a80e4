// ReleaseManifestRoutes: the release manifest of the content paths, "GET /downloads/release-manifest.json",
// as the content-delivery host serves it: schema version 1 with one "linux-appimage" entry (version, the
// download address on this backend, a SHA-256 digest, the release time and notes). It announces the version
// the client is built with, so a client is up to date, until announce() names another one (a newer version
// makes the client offer its update); withdraw() leaves the channel out of the manifest. No sign-in, like a
// public file.
//
//   ReleaseManifestRoutes releases(core);
//   releases.announce(u"3.5.0"_s);          // false for a text that is no version ("3.x")
//   if (auto reply = releases.publicRoute(request)) return *reply;
//
// The download address serves the release file: a small AppImage-shaped program (releaseFile(), the stand-in
// runtime of tests/support/app_image) whose SHA-256 digest the manifest gives, or a wrong one after
// setWrongDigest(true), so that a client's self-update can run here to its end or be refused.
// Test equipment; UI thread only.
#pragma once

#include "tests/support/backend/backend_state.h"
#include "tests/support/backend_http_server.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace halvoren::testing {

class ReleaseManifestRoutes {
 public:
  explicit ReleaseManifestRoutes(BackendState& core) : core_(core) {}

  // The version of the client this backend was built with ("3.4.9" of "3.4.9+349").
  static QString builtVersion();

  std::optional<BackendReply> publicRoute(const BackendRequest& request);
  // True when `version` is dot-separated numbers (a "+build" or "-pre" tail allowed).
  bool announce(const QString& version);
  void withdraw();
  // The manifest gives a digest that does not match the file (true), or the file's own again (false).
  void setWrongDigest(bool wrong) { wrongDigest_ = wrong; }
  // What the release served (with its own digest) is: an AppImage-shaped program that comes up as the client
  // does (the default), one that ends at once (a broken release), one that starts and never comes up (a
  // release stuck on its way to its first screen), or a shell script, as a release published by mistake would
  // be.
  enum class Shape { comesUp, endsAtOnce, hangs, script };
  void setShape(Shape shape) { shape_ = shape; }
  // "halvoren-3.5.0-x86_64.AppImage", under /downloads/.
  static QString fileName(const QString& version);
  // The bytes served as the release of `version`: the stand-in runtime marked as an AppImage, which appends
  // "started <version> <pid>" to the file named by HALVOREN_RELEASE_MARK when started (and, coming up, "up
  // <version> <pid>" once it has said so); empty when that program was not built.
  static QByteArray releaseFile(const QString& version, Shape shape = Shape::comesUp);
  // The version announced, none when withdrawn.
  const std::optional<QString>& announced() const { return version_; }

 private:
  BackendState& core_;
  std::optional<QString> version_ = builtVersion();
  bool wrongDigest_ = false;
  Shape shape_ = Shape::comesUp;

  QByteArray served(const QString& version) const;
};

}  // namespace halvoren::testing
