#pragma once

#include "client/i18n/translator.h"
#include "client/login/login_view.h"
