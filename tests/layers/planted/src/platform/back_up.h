#pragma once
// The platform reaching up to the orchestrator.
#include "platform/platform.h"
#include "app/run.h"
