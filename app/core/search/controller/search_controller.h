// The global search's shared state in one include, for the places that host a search field (the home shell,
// the overlay): the search controller, the field ownership, the shell's opener, the chrome bounds, the
// section the user is in and the available scopes.
//
//   #include "app/core/search/controller/search_controller.h"
//   container.read(appSearchControllerProvider.notifier())->setQuery(text);
//   container.read(searchSectionLocationProvider.notifier())->publishShellSection(u"/chat"_s);
//
// UI thread only.
#pragma once

#include "app/core/search/availability/search_scope_availability.h"
#include "app/core/search/availability/search_section_location.h"
#include "app/core/search/controller/app_search_controller.h"
#include "app/core/search/controller/search_chrome_bounds.h"
#include "app/core/search/controller/search_field_mount_controller.h"
#include "app/core/search/controller/shell_search_opener.h"
