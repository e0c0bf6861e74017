#pragma once
// Everything game code needs from the engine core.
#include "platform/asset.h"
#include "platform/component.h"
#include "platform/fault.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/scene_object.h"
#include "platform/sequence.h"
#include "platform/world.h"
