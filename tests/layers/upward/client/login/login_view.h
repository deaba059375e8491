#pragma once

#include "client/application/main_app.h"
#include "client/shell/screens.h"
