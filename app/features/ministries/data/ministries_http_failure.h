// mapMinistriesHttpFailure: the MinistriesException a failed REST exchange of ministries stands for.
//
//   catch (const foundation::HttpException& e) { throw mapMinistriesHttpFailure(e); }
//
// No reply at all gives `unknown` with the HTTP client's own message. Otherwise status 401 first
// (`unauthorized`), then the envelope's error code (compared exactly), then the status 403, 404 or 429;
// anything else is `unknown`; the message is then the envelope's error message (absent without one). Never
// throws. Pure; any thread.
#pragma once

#include "app/features/ministries/domain/ministries_exception.h"

#include "foundation/http/http_exception.h"

namespace halvoren {

MinistriesException mapMinistriesHttpFailure(const foundation::HttpException& failure);

}  // namespace halvoren
