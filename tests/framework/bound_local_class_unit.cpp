// The other file of bound_local_class_test.cpp: a class of the same name in its unnamed namespace.
#include <memory>

#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

Delegate<int()> AnswerOfTheOtherUnit();

namespace {

struct Answer {
  int first = 30;
  int second = 40;
  int Value() { return second; }
};

}  // namespace

Delegate<int()> AnswerOfTheOtherUnit() { return Bind<&Answer::Value>(std::make_shared<Answer>()); }
