#pragma once
// A core header that reaches up to a screen: the layering check must refuse it.
#include "game/ui/notice.h"
