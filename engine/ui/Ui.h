#pragma once
// The headless UI toolkit. Include this one header for everything.
//
//   RectTransform, RectTransformUtility      rect layout against the parent (RectTransform.h)
//   Canvas, CanvasScaler, CanvasGroup, UiDisplay   (Canvas.h)
//   Graphic, Image, RawImage, Text, TextMetrics, BaseMeshEffect   (Graphic.h)
//   EventSystem, GraphicRaycaster, PointerEventData, RaycastResult, handler interfaces,
//   EventTrigger, UiGate   (EventSystem.h)
//   Selectable, Button, Toggle, ToggleGroup, Slider, Scrollbar, Dropdown, InputField   (Controls.h)
//   LayoutGroup, Horizontal/Vertical/GridLayoutGroup, LayoutElement, ContentSizeFitter, RectMask2D,
//   Mask   (Layout.h)
//   ScrollRect, ScrollPositionController   (ScrollRect.h)
//   RecyclingScrollView, RecyclingCell   (RecyclingScrollView.h)
//   LoopingList, ILoopRow   (LoopingList.h)
//   VirtualJoystick, VirtualButton, Touchpad   (TouchControls.h)
//   UiDriver   (UiDriver.h)
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoopingList.h"
#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UiDriver.h"
