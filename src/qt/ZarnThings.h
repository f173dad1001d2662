/// \file
/// The one header a host includes: the model, layout, selection, copy, the control and
/// the Qt bitmap that image parts borrow.
#pragma once

#include "ZarnCore.h"
#include "QtBitmap.h"
#include "TZarnMemo.h"
#include "ZarnCredit.h"
#include "ZarnMemoEvents.h"
