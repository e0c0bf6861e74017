#pragma once
// Everything game code needs from the engine core.
#include "engine/data/asset.h"
#include "engine/core/component.h"
#include "engine/core/fault.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/physics.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"
#include "engine/scene/world.h"
