// InstallResult: how one attempt of the AppImage installer ended — the release staged, or why not (no AppImage
// to replace, a folder that takes no file, a digest that did not match, a download that failed or was
// cancelled, a release too large, a failed staging).
//
//   InstallResult r = co_await installer->install(release, token, onProgress);
//   if (r.kind == InstallResultKind::checksumMismatch) … r.expected, r.actual …
//
// A value; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class InstallResultKind {
  succeeded,         // path (of the staged release), version
  unsupported,       // no running AppImage file to replace
  notWritable,       // path (of its folder)
  checksumMismatch,  // expected, actual (lower-case hex)
  downloadFailed,    // error
  cancelled,
  notAnAppImage,   // error: the verified release is no AppImage
  otherProcessor,  // error: an AppImage for another kind of processor
  diskFull,        // error: its disk took only part of the download
  tooLarge,        // error: the release file passed the size limit of a release
  failed,          // error; the stage is always the install (the release staged)
};

struct InstallResult {
  InstallResultKind kind = InstallResultKind::failed;
  QString path;
  QString version;
  QString expected;
  QString actual;
  QString error;

  static InstallResult of(InstallResultKind kind) {
    InstallResult r;
    r.kind = kind;
    return r;
  }

  bool operator==(const InstallResult&) const = default;
};

}  // namespace halvoren
