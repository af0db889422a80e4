// InstallResult: how one attempt of the AppImage installer ended — the file replaced, or why not (no AppImage
// to replace, a folder that takes no file, a digest that did not match, a download that failed or was
// cancelled, a failed swap).
//
//   InstallResult r = co_await installer->install(release, token, onProgress);
//   if (r.kind == InstallResultKind::checksumMismatch) … r.expected, r.actual …
//
// A value; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class InstallResultKind {
  succeeded,         // path (of the replaced file), version
  unsupported,       // no running AppImage file to replace
  notWritable,       // path (of its folder)
  checksumMismatch,  // expected, actual (lower-case hex)
  downloadFailed,    // error
  cancelled,
  notAnAppImage,   // error: the verified release is no AppImage
  otherProcessor,  // error: an AppImage for another kind of processor
  diskFull,        // error: its disk took only part of the download
  failed,          // error; the stage is always the install (the swap)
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
