#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Censor.h"

namespace {

struct Case {
  std::vector<Str> words;
  const char* text;
  const char* expected;
};

TEST(Censor, MasksWholeWordsWithWildcards) {
  const std::vector<Case> cases = {
      {{}, "nothing to do", "nothing to do"},
      {{"bad"}, "Bad idea", "*** idea"},
      {{"bad"}, "badly", "badly"},
      {{"bad*"}, "badly done", "***** done"},
      {{"b?d"}, "bed bad bd", "*** *** bd"},
      {{"*bad"}, "bad", "***"},
      {{"*bad"}, "xbad", "xbad"},
      {{"bad", "idea"}, "BAD IDEA", "*** ****"},
      {{"c.t"}, "cat", "cat"},
      {{"c.t"}, "c.t", "***"},
      {{"a*b"}, "axxb ab", "**** **"},
      // Two words in one entry: the space stands for itself.
      {{"no way"}, "no way, noway", "******, noway"},
      // The mask counts characters, not bytes; letters of any script form words.
      {{"плохо"}, "ПЛОХО!", "*****!"},
      // Words apply one after the other; asterisks end words for the later ones.
      {{"ab", "c"}, "ab-c abc", "**-* abc"},
      {{"bad"}, "", ""},
  };
  for (const Case& c : cases) {
    Censor censor(c.words);
    EXPECT_EQ(censor.CensorText(c.text), c.expected) << c.text;
  }
}

TEST(Censor, PatternOfAWord) {
  EXPECT_EQ(Censor::ToRegexPattern("a*b?"), "\\ba.*?b.\\b");
  EXPECT_EQ(Censor::ToRegexPattern("*x"), "\\b(^\\b)*?x\\b");
  EXPECT_EQ(Censor::ToRegexPattern("a.b c"), "\\ba\\.b\\ c\\b");
}

TEST(Censor, ArgumentFailuresNameTheArgument) {
  try {
    Censor censor{List<Str>()};
    FAIL() << "a missing word list was accepted";
  } catch (const ArgumentNullError& e) {
    EXPECT_EQ(e.ParamName(), "censoredWords");
  }
  Censor censor(NewList<Str>({"bad"}));
  EXPECT_EQ(censor.CensoredWords(), std::vector<Str>{"bad"});
  try {
    censor.CensorText(Str());
    FAIL() << "a missing text was accepted";
  } catch (const ArgumentNullError& e) {
    EXPECT_EQ(e.ParamName(), "text");
  }
}

}  // namespace
