#pragma once
// Runs the game: the real-time window loop, or a headless script.
#include "app/app_options.h"

namespace app {

// The process exit code.
int Run(const AppOptions& options);

}  // namespace app
