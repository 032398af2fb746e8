#pragma once
// A scroll view that shows many records with a few recycled cells.
//
// Positions are in records: at position p, record i's cell sits at place
// (i - p) x cellInterval + scrollOffset, where 0 is the leading edge of the view and 1 the
// trailing edge (cellInterval = the share of the view one cell takes). Only cells whose place
// overlaps 0..1 are shown; the pool holds at most ceil(1 / cellInterval) + 2 cells made from the
// template. A cell keeps its record while it stays in view (no new UpdateContent); Refresh
// updates every shown cell. With loop the records repeat without end.
//
// The base keeps the context and the records and hands the context to every cell. A position
// controller (ScrollPositionController) reports positions; a view routes them to UpdatePosition.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/ui/ScrollRect.h"

template <class Record, class Context>
class RecyclingCell : public UiBehaviour {
 public:
  // The record's position in the list (-1 while unused).
  int Index() const { return index_; }
  Context* GetContext() const { return context_; }
  virtual void SetContext(Context* context) { context_ = context; }
  virtual void UpdateContent(const Record& record) = 0;
  // Places the cell at `place` (0 leading edge .. 1 trailing edge of the container): from the
  // top down for a vertical list, from the left for a horizontal one.
  virtual void UpdatePosition(float place) {
    RectTransform* rt = Rect();
    auto* parent = rt ? RectTransform::Of(rt->ParentPtr()) : nullptr;
    if (!rt || !parent) return;
    ::Rect pr = parent->GetRect();
    if (vertical_) {
      rt->SetAnchors({0.5f, 1}, {0.5f, 1});
      rt->SetPivot({0.5f, 1});
      rt->SetAnchoredPosition({0, -place * pr.height});
    } else {
      rt->SetAnchors({0, 0.5f}, {0, 0.5f});
      rt->SetPivot({0, 0.5f});
      rt->SetAnchoredPosition({place * pr.width, 0});
    }
  }

 private:
  template <class R, class C>
  friend class RecyclingScrollView;
  int index_ = -1;
  long long slot_ = 0;  // the unwrapped index it shows
  bool vertical_ = true;
  Context* context_ = nullptr;
};

template <class Record, class Context>
class RecyclingScrollView : public UiBehaviour {
 public:
  using Cell = RecyclingCell<Record, Context>;

  Ref<GameObject> cellTemplate;   // an object carrying a Cell
  Ref<GameObject> cellContainer;  // the rect the cells live in (null: this object)
  float cellInterval = 0.2f;
  float scrollOffset = 0.0f;
  bool loop = false;
  RectAxis direction = RectAxis::Vertical;

  void SetContext(std::shared_ptr<Context> context) {
    context_ = std::move(context);
    for (Cell* c : cells_) c->SetContext(context_.get());
  }
  Context* GetContext() const { return context_.get(); }

  // Keeps the records and refreshes the shown cells.
  void UpdateContents(std::vector<Record> items) {
    items_ = std::move(items);
    Refresh();
  }
  const std::vector<Record>& Items() const { return items_; }

  // Updates the content of every shown cell.
  void Refresh() { Layout(currentPosition_, true); }

  // Lays the cells out for `position` and keeps it.
  virtual void UpdatePosition(float position) { Layout(position, false); }
  float CurrentPosition() const { return currentPosition_; }
  // Stores the position without moving or refreshing anything.
  void SetCurrentPosition(float position) { currentPosition_ = position; }

  int PoolSize() const { return static_cast<int>(cells_.size()); }
  int MaxPoolSize() const {
    return cellInterval > 0 ? static_cast<int>(std::ceil(1.0f / cellInterval - 1e-4f)) + 2 : 0;
  }
  // The cells showing records, in their order along the view.
  std::vector<Cell*> VisibleCells() const {
    std::vector<Cell*> out;
    for (Cell* c : order_) out.push_back(c);
    return out;
  }

 protected:
  void OnDestroy() override { cells_.clear(); }

 private:
  Transform* Container() const { return cellContainer ? cellContainer->GetTransform().Get() : GetTransform().Get(); }

  Cell* NewCell() {
    if (!cellTemplate || static_cast<int>(cells_.size()) >= MaxPoolSize()) return nullptr;
    Ref<GameObject> g = EngineObject::Instantiate(cellTemplate, Ref<Transform>(Container()->GetTransform()), false);
    Ref<Cell> cell = g->GetComponent<Cell>();
    if (!cell) {
      EngineObject::Destroy(g);
      throw InvalidOperationError("The cell template of '" + Name() + "' has no cell component.");
    }
    g->SetActive(true);
    cell->vertical_ = direction == RectAxis::Vertical;
    cell->SetContext(context_.get());
    holds_.push_back(cell);
    cells_.push_back(cell.Get());
    return cell.Get();
  }

  void Layout(float position, bool forceUpdate) {
    currentPosition_ = position;
    long long count = static_cast<long long>(items_.size());
    order_.clear();
    if (cellInterval <= 0) return;
    // Unwrapped indices whose cells overlap the view.
    long long first = static_cast<long long>(std::floor(position - scrollOffset / cellInterval)) - 1;
    long long last = static_cast<long long>(std::ceil(position + (1 - scrollOffset) / cellInterval));
    std::vector<long long> wanted;
    for (long long i = first; i <= last; ++i) {
      float place = static_cast<float>(i - position) * cellInterval + scrollOffset;
      if (place + cellInterval <= 0 || place >= 1) continue;
      if (count == 0 || (!loop && (i < 0 || i >= count))) continue;
      wanted.push_back(i);
    }
    std::vector<Cell*> free;
    std::vector<Cell*> bound(wanted.size(), nullptr);
    for (Cell* c : cells_) {
      bool kept = false;
      if (c->index_ >= 0) {
        for (size_t k = 0; k < wanted.size(); ++k) {
          if (!bound[k] && c->slot_ == wanted[k]) {
            bound[k] = c;
            kept = true;
            break;
          }
        }
      }
      if (!kept) free.push_back(c);
    }
    size_t nextFree = 0;
    for (size_t k = 0; k < wanted.size(); ++k) {
      Cell* c = bound[k];
      bool fresh = false;
      if (!c) {
        c = nextFree < free.size() ? free[nextFree++] : NewCell();
        if (!c) continue;
        fresh = true;
      }
      long long i = wanted[k];
      int data = static_cast<int>(loop ? ((i % count) + count) % count : i);
      if (!c->GetGameObject()->ActiveSelf()) c->GetGameObject()->SetActive(true);
      c->slot_ = i;
      if (fresh || forceUpdate) {
        c->index_ = data;
        c->UpdateContent(items_[data]);
      }
      c->UpdatePosition(static_cast<float>(i - position) * cellInterval + scrollOffset);
      order_.push_back(c);
    }
    for (; nextFree < free.size(); ++nextFree) {
      Cell* c = free[nextFree];
      c->index_ = -1;
      if (c->GetGameObject()->ActiveSelf()) c->GetGameObject()->SetActive(false);
    }
  }

  std::shared_ptr<Context> context_;
  std::vector<Record> items_;
  std::vector<Ref<Cell>> holds_;
  std::vector<Cell*> cells_;
  std::vector<Cell*> order_;
  float currentPosition_ = 0;
};
