// Operations of classes in unnamed namespaces of different files, bound alike: each callable runs
// its own file's operation (the other file is bound_local_class_unit.cpp).
#include <gtest/gtest.h>

#include <memory>

#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

Delegate<int()> AnswerOfTheOtherUnit();

namespace {

// The same name and operation as the other file's, with another layout: run on the other's
// object, this operation reads a field that object does not have.
struct Answer {
  int first = 1;
  int Value() { return first; }
};

TEST(BoundLocalClass, EachUnitRunsItsOwnOperation) {
  auto answer = std::make_shared<Answer>();
  Delegate<int()> mine = Bind<&Answer::Value>(answer);
  EXPECT_EQ(mine(), 1);
  EXPECT_EQ(AnswerOfTheOtherUnit()(), 40);
}

}  // namespace
