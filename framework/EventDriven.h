#pragma once
// The message library: callables and the six kinds of message through which components talk.
#include "framework/Delegate.h"
#include "framework/IDisposable.h"
#include "framework/SocketSet.h"
#include "framework/TED_CallMessage.h"
#include "framework/TED_ConditionMessage.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_StackMessage.h"
#include "framework/TED_ValueMessage.h"
#include "framework/TED_VoidMessage.h"
