#pragma once
// The engine's services for game code: audio, animation, UI, rendering, input and the app.
#include "platform/animation.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui.h"
