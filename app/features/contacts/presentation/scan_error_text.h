// scanTokenErrorText: what the scanned-contact screen says for a refused scan-token call, by its reason, in
// the interface language of `context`. An unauthorized or unknown refusal shows the server's own message when
// it gave one, else the generic "Couldn’t send the request".
//
//   banner->setText(scanTokenErrorText(e, this));
//
// UI thread only.
#pragma once

#include "app/features/contacts/data/scan_token_exception.h"

#include <QtCore/QString>

class QWidget;

namespace halvoren {

QString scanTokenErrorText(const ScanTokenException& error, const QWidget* context);

}  // namespace halvoren
