#pragma once
// The news-feed popup: the weapons of the Christmas sale, one page at a time, each with its
// picture, its discount, the time left of its sale day and its regular and discounted price. Close
// and OK turn to the next page (with the toggle on, the weapon is not shown again); buy opens the
// arsenal at the weapon and turns the page. After the last page the popup closes. Main loop only.
#include "engine/core/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class SocketO_LPopupNewFeed : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupNewFeed
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupNewFeedRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LPopupNewFeed : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LPopupNewFeed
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketI_LPopupNewFeedRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LPopupNewFeed : public VMF_UIComponent {
 public:
  Ref<SocketO_LPopupNewFeed> SocketO = New<SocketO_LPopupNewFeed>();
  Ref<SocketI_LPopupNewFeed> SocketI = New<SocketI_LPopupNewFeed>();
  Ref<Button> btn_Close, btn_Ok, btn_Buy;
  Ref<Toggle> tgl_Again;
  Ref<Image> rawImage;
  Ref<GameObject> cotentObj, saleObj;
  Ref<Text> salePercent, percentTxt, timeSale, titleTxt, currentPriceTxt, oldPriceTxt;
  int32_t currentDataIndex = 0;
  List<int32_t> weaponIds;
  Ref<services_detail::RS::GetAccountResponseData> AccountInfo;

  // The stored "don't show again" key of a weapon ("new_feed7").
  static std::string Key(int32_t weaponId);

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void SetWeaponIds(List<int32_t> list);
  void Init();
  void NextEvent();
  void CancelButtonClicked();
  void HandleBtnBuyClicked();
  bool HandleWeaponError(int32_t itemId) const;
  void CheckIsEventNoel(int32_t dataIndex);
  void UpdatePrice();

 private:
  int32_t CurrentId() const;
  // Closes the popup; before its first frame, on that frame (the router is still opening it).
  void Close();
  bool created_ = false, closeOnCreate_ = false;
  Routine LoadPicture(int32_t weaponId);
  Coroutine _countNoelEvent;
  bool counting_ = false;
};

class E_LPopupNewFeed : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupNewFeed> C_LPopupNewFeed;
  void SocketLink() override { C_LPopupNewFeed = GetComponent<::C_LPopupNewFeed>(); }
  static void RegisterTemplate();
};
