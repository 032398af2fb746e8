#pragma once
// A vertical list that reuses row objects for long, variable-height lists (chat lines).
//
// Rows are made from the template registered under `rowTemplateName` and stacked from the top of
// the content, each as tall as its preferred height (a LayoutElement's, else its rect's) after
// the row has shown its record through ScrollCellContent. Only rows that overlap the viewport,
// plus one on each side, exist; dragging, inertia (unscaled time) and ScrollToIndex move the
// list and rows are added and recycled at the edges. The list never scrolls past its first or
// last record.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.h"  // Templates
#include "engine/core/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

template <class Record>
class ILoopRow {
 public:
  virtual ~ILoopRow() = default;
  virtual void ScrollCellContent(const Record& record) = 0;
};

template <class Record>
class LoopingList : public UiBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  std::string rowTemplateName;
  Ref<GameObject> content;  // the rows' parent, anchored at the viewport's top
  std::vector<Record> items;
  int totalCount = 0;
  float spacing = 0;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Ref<Scrollbar> verticalScrollbar;

  // Rows from the first record (at the top).
  void RefillFromStart() {
    Clear();
    offset_ = 0;
    if (Count() == 0) return;
    first_ = 0;
    Fill();
  }
  // Rows up to the last record, which ends at the bottom of the viewport.
  void RefillFromEnd() {
    Clear();
    int n = Count();
    if (n == 0) return;
    float view = ViewHeight(), used = 0;
    first_ = n;
    while (first_ > 0 && used < view) {
      --first_;
      Row r = MakeRow(first_);
      used += r.height + (rows_.empty() ? 0 : spacing);
      rows_.insert(rows_.begin(), r);
    }
    offset_ = std::max(0.0f, used - view);
    Fill();
  }
  // The shown rows show their records again (after the items changed in place).
  void RefreshInPlace() {
    int n = Count();
    while (!rows_.empty() && first_ + static_cast<int>(rows_.size()) > n) DropBack();
    for (size_t k = 0; k < rows_.size(); ++k) Show(rows_[k], first_ + static_cast<int>(k));
    Fill();
  }
  // Moves at `speed` pixels per second until record `index` is at the top (or the list ends).
  // An index outside the records is clamped; false when there are none.
  bool ScrollToIndex(int index, float speed) {
    int n = Count();
    if (n == 0) return false;
    target_ = index < 0 ? 0 : index >= n ? n - 1 : index;
    speed_ = speed > 0 ? speed : 1;
    velocity_ = 0;
    return true;
  }
  void StopMovement() {
    velocity_ = 0;
    target_ = -1;
  }
  // Back to the first record at the top.
  void ResetContentPosition() { RefillFromStart(); }

  int FirstShown() const { return rows_.empty() ? -1 : first_; }
  int LastShown() const { return rows_.empty() ? -1 : first_ + static_cast<int>(rows_.size()) - 1; }
  int RowCount() const { return static_cast<int>(rows_.size() + pool_.size()); }
  // The row object showing record `index`, or null when it is not shown.
  Ref<GameObject> RowOf(int index) const {
    int k = index - first_;
    return k >= 0 && k < static_cast<int>(rows_.size()) ? rows_[k].object : Ref<GameObject>();
  }
  // Pixels the first shown row's top lies above the viewport's top.
  float Offset() const { return offset_; }
  bool Moving() const { return velocity_ != 0 || target_ >= 0; }

  void OnBeginDrag(PointerEventData&) override {
    StopMovement();
    dragging_ = true;
  }
  void OnDrag(PointerEventData& e) override {
    if (!dragging_) return;
    float dt = Time::UnscaledDeltaTime();
    if (dt > 0) velocity_ = e.delta.y / dt;
    Move(e.delta.y);
  }
  void OnEndDrag(PointerEventData&) override {
    dragging_ = false;
    if (!inertia) velocity_ = 0;
  }

 protected:
  void Update() override {
    float dt = Time::UnscaledDeltaTime();
    if (dt <= 0 || dragging_) return;
    if (target_ >= 0) {
      float step = speed_ * dt;
      if (target_ < first_) {
        Move(-step);
      } else if (target_ > LastShown() || TopOf(target_) > offset_ + 0.5f) {
        float want = target_ <= LastShown() ? TopOf(target_) - offset_ : step;
        float before = offset_;
        int firstBefore = first_;
        Move(std::min(step, want));
        if (offset_ == before && first_ == firstBefore) target_ = -1;  // the list ends here
      } else {
        Move(TopOf(target_) - offset_);
        target_ = -1;
      }
      return;
    }
    if (velocity_ != 0) {
      velocity_ *= std::pow(decelerationRate, dt);
      if (std::fabs(velocity_) < 1) velocity_ = 0;
      Move(velocity_ * dt);
    }
  }
  void OnDestroy() override {
    rows_.clear();
    pool_.clear();
  }

 private:
  struct Row {
    Ref<GameObject> object;
    float height = 0;
  };

  int Count() const { return std::min(totalCount, static_cast<int>(items.size())); }
  RectTransform* ContentRect() const { return content ? RectTransform::Of(content->GetTransform().Get()) : nullptr; }
  float ViewHeight() const { return Rect() ? Rect()->Height() : 0; }

  // Top of record `index`'s row below the first shown row's top.
  float TopOf(int index) const {
    float y = 0;
    for (int k = 0; k < index - first_ && k < static_cast<int>(rows_.size()); ++k) y += rows_[k].height + spacing;
    return y;
  }
  float StackHeight() const {
    float h = 0;
    for (size_t k = 0; k < rows_.size(); ++k) h += rows_[k].height + (k ? spacing : 0);
    return h;
  }

  void Show(Row& r, int index) {
    Ref<GameObject>& g = r.object;
    if (!g->ActiveSelf()) g->SetActive(true);
    for (const Ref<Component>& c : g->Components()) {
      if (auto* row = dynamic_cast<ILoopRow<Record>*>(c.Get()); row && c->IsActiveAndEnabled()) {
        row->ScrollCellContent(items[index]);
      }
    }
    RectTransform* rt = RectTransform::Of(g->GetTransform().Get());
    r.height = rt ? LayoutUtilityHeight(*rt) : 0;
  }

  static float LayoutUtilityHeight(const RectTransform& rt) {
    if (Ref<LayoutElement> e = rt.GetGameObject()->template GetComponent<LayoutElement>();
        e && e->Enabled() && e->preferredHeight >= 0)
      return e->preferredHeight;
    return rt.Height();
  }

  Row MakeRow(int index) {
    Row r;
    if (!pool_.empty()) {
      r.object = pool_.back();
      pool_.pop_back();
    } else {
      Transform* parent = content ? content->GetTransform().Get() : GetTransform().Get();
      r.object = Templates::Instantiate(rowTemplateName, Ref<Transform>(parent->GetTransform()));
    }
    Show(r, index);
    return r;
  }

  void Release(Row& r) {
    r.object->SetActive(false);
    pool_.push_back(r.object);
  }
  void DropBack() {
    Release(rows_.back());
    rows_.pop_back();
  }
  void Clear() {
    for (Row& r : rows_) Release(r);
    rows_.clear();
    first_ = 0;
  }

  // Scrolls by `dy` pixels (positive: later records come up), adding and recycling rows.
  void Move(float dy) {
    offset_ += dy;
    Fill();
  }

  void Fill() {
    int n = Count();
    if (n == 0) {
      Clear();
      Place();
      return;
    }
    if (rows_.empty()) {
      first_ = first_ < 0 ? 0 : first_ >= n ? n - 1 : first_;
      rows_.push_back(MakeRow(first_));
    }
    float view = ViewHeight();
    // Rows below, while the stack ends above the viewport's bottom.
    while (StackHeight() - offset_ < view && LastShown() < n - 1) rows_.push_back(MakeRow(LastShown() + 1));
    // Never past the end: the last row ends at the bottom at most (earlier rows fill in above).
    if (LastShown() == n - 1) {
      float most = StackHeight() - view;
      if (offset_ > most) {
        offset_ = most;
        velocity_ = 0;
      }
    }
    // Rows above, while the first row's top is below the viewport's top; never before the start.
    while (offset_ < 0 && first_ > 0) {
      Row r = MakeRow(--first_);
      offset_ += r.height + spacing;
      rows_.insert(rows_.begin(), r);
    }
    if (offset_ < 0) {
      offset_ = 0;
      if (velocity_ > 0 || velocity_ < 0) velocity_ = 0;
    }
    // Recycle rows more than one row outside the view.
    while (rows_.size() > 1 && offset_ > rows_[0].height + spacing + rows_[1].height + spacing) {
      offset_ -= rows_[0].height + spacing;
      Release(rows_[0]);
      rows_.erase(rows_.begin());
      ++first_;
    }
    while (rows_.size() > 1 && StackHeight() - rows_.back().height - spacing - offset_ > view) DropBack();
    Place();
  }

  void Place() {
    float y = 0;
    for (Row& r : rows_) {
      if (RectTransform* rt = RectTransform::Of(r.object->GetTransform().Get())) {
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, r.height});
        rt->SetAnchoredPosition({0, -y});
      }
      y += r.height + spacing;
    }
    if (RectTransform* c = ContentRect()) {
      c->SetAnchors({0, 1}, {1, 1});
      c->SetPivot({0.5f, 1});
      c->SetSizeDelta({0, y > 0 ? y - spacing : 0});
      c->SetAnchoredPosition({0, offset_});
    }
    if (verticalScrollbar) {
      int n = Count();
      int shown = static_cast<int>(rows_.size());
      float avg = shown > 0 ? StackHeight() / static_cast<float>(shown) : 1;
      float pos = first_ + (avg > 0 ? offset_ / avg : 0);
      float visible = avg > 0 ? ViewHeight() / avg : 1;
      float range = static_cast<float>(n) - visible;
      verticalScrollbar->SetSize(n > 0 ? Mathf::Clamp01(visible / static_cast<float>(n)) : 1);
      verticalScrollbar->SetValueWithoutNotify(range > 0 ? 1 - Mathf::Clamp01(pos / range) : 1);
    }
  }

  std::vector<Row> rows_;
  std::vector<Ref<GameObject>> pool_;
  int first_ = 0;
  float offset_ = 0, velocity_ = 0, speed_ = 0;
  int target_ = -1;
  bool dragging_ = false;
};
