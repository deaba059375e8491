#pragma once

#include "client/config/brellum_config.h"
#include "net/stage.h"
