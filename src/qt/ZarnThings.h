// The one header a host includes: the model, layout, selection, copy and the control.
#pragma once

#include "ZarnCore.h"
#include "TZarnMemo.h"
#include "ZarnCredit.h"
#include "ZarnMemoEvents.h"
