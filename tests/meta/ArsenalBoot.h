#pragma once
// The start of every arsenal screen test: the menu booted with the arsenal screens registered and
// every layer hidden, so a test opens only the screen it drives.
#include <gtest/gtest.h>

#include <string>

#include "config/gen/arsenal.h"
#include "config/helper/ConfigDataHelper.h"
#include "meta/screens/ArsenalScreens.h"
#include "ui/headless/MenuDriver.h"
#include "ui/texts/UITextContent.h"

namespace meta_test {

inline void BootArsenalHidden(MenuDriver& d) {
  ArsenalScreens::Register();
  d.Boot();
  d.Settle();
  d.Command("HideAllLayer");
  d.Settle();
}

// Answers the missing-materials question the way a player does: the dialog must be open and list
// `count` of `material`, and its OK is pressed.
inline void ConfirmMissingMaterials(MenuDriver& d, int32_t material, int32_t count) {
  d.Settle();
  const std::string body = d.Text("layer:E_LPopupConfirm/Content").ValueOr("");
  const std::string name = UITextContent::GetI2(ConfigDataHelper::GetMaterialById(material)->Name).ValueOr("") + " x" +
                           std::to_string(count);
  EXPECT_NE(body.find(name), std::string::npos) << body;
  ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Ok"));
}

}  // namespace meta_test
