#pragma once

#include "platform/loop.h"
#include "sprites/clip.h"
#include "toolkit/tween.h"
#include "wire.h"
