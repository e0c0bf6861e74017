#pragma once
// The engine's services for game code: audio, animation, UI, rendering, input and the app.
#include "engine/services/animation.h"
#include "engine/services/app.h"
#include "engine/services/audio.h"
#include "engine/services/drag_area.h"
#include "engine/services/input.h"
#include "engine/services/render.h"
#include "engine/services/ui.h"
