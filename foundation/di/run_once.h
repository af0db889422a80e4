// HALVOREN_RUN_ONCE marks a function that runs once, as the library loads or the client starts (the making of
// a provider, the registering of a feature's screens). The compiler places all such functions together, apart
// from the code that runs again and again, so a start maps a few pages for them instead of one or more pages
// of each feature's code. Used on declarations, like an attribute:
//
//   HALVOREN_RUN_ONCE void registerHomeScreens(AppScreenRegistry& registry);
//
// HALVOREN_RUN_ONCE_WHOLE also makes part of the function everything it calls that can be (a constructor, the
// destructor of a temporary, ...): for a template whose every instance runs once, so that no piece of one is
// placed, on its own, beside the rest of its feature's code.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define HALVOREN_RUN_ONCE [[gnu::cold]]
#define HALVOREN_RUN_ONCE_WHOLE [[gnu::cold, gnu::flatten]]
#else
#define HALVOREN_RUN_ONCE
#define HALVOREN_RUN_ONCE_WHOLE
#endif
