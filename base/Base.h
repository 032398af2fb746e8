#pragma once
// The value model shared by the whole program.
#include "base/Collections.h"
#include "base/DateTime.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/Random.h"
#include "base/Ref.h"
#include "base/Str.h"
#include "base/Utf16.h"
