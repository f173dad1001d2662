/// \file
/// Every header of the core: model, layout, selection and copy.
#pragma once

#include "Canvas.h"
#include "IRCTags.h"
#include "MeasuredText.h"
#include "NearestPosition.h"
#include "SelectUnit.h"
#include "TextLayout.h"
#include "Utf8.h"
#include "WordBounds.h"
#include "ZarnCopy.h"
#include "ZarnFind.h"
#include "ZarnLine.h"
#include "ZarnLines.h"
#include "ZarnOwner.h"
#include "ZarnPart.h"
#include "ZarnSelection.h"
#include "ZarnTypes.h"
#include "ZarnView.h"
#include "ZarnViewHost.h"
