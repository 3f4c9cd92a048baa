// The click sounds of the menus, when the engine's audio module is part of the build.
// (Until it is, the menus are silent and their sound fields are absent.)
#pragma once

#if __has_include("engine/audio/AudioSource.h")
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#define IRONWAY_FRONTEND_AUDIO 1
#else
#define IRONWAY_FRONTEND_AUDIO 0
#endif
