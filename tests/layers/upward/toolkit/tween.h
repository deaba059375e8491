#pragma once

#include "platform/loop.h"
