#pragma once

#include "client/login/login_view.h"
