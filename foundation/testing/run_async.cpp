#include "foundation/testing/run_async.h"
