// The links between the weapon parts screen's ammunition panel and the screen, on sets with the
// messages both components declare: each reaches its one target, Unlink removes exactly them, and
// a set lacking a message links nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "meta/items/AccessoryAmmoLinks.h"
#include "ui/shell/RouterSets.h"

// The rows file lists the messages, and MessageSetBody.inl expands it inside the class. The macros
// must be defined before the include. They get new values in each later block with no #undef here,
// so the included file has to clear them.
class SocketO_TestAmmoPanel : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_TestAmmoPanel
#define SHOREHOLD_UI_ROWS "tests/meta/sets/AmmoPanelOutRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_TestPartsScreen : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_TestPartsScreen
#define SHOREHOLD_UI_ROWS "tests/meta/sets/PartsScreenOutRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

// This one type serves both ends of the queries: the fixture makes one instance for the panel and
// another for the screen.
class SocketI_TestAmmoQueries : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_TestAmmoQueries
#define SHOREHOLD_UI_ROWS "tests/meta/sets/AmmoQueriesRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

// The registry is built at namespace scope from the same rows file as the class body. The two
// paths must stay equal, or the registry would describe other messages than the class holds.
#define SHOREHOLD_UI_SET SocketO_TestAmmoPanel
#define SHOREHOLD_UI_ROWS "tests/meta/sets/AmmoPanelOutRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_TestPartsScreen
#define SHOREHOLD_UI_ROWS "tests/meta/sets/PartsScreenOutRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketI_TestAmmoQueries
#define SHOREHOLD_UI_ROWS "tests/meta/sets/AmmoQueriesRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace meta_test {
namespace {

// Counts what reaches a message (its handler, listener or query owner) until destroyed.
class Heard {
 public:
  explicit Heard(const MessageHandle& m) : sink_(std::make_shared<Sink>()), token_(SinkMessage(m, sink_)) {}
  ~Heard() { token_.Undo(); }
  // A copy would share the token's link, and its destructor would undo that link while the first
  // object still counts.
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;
  int Count() const { return sink_->count; }

 private:
  struct Sink final : MessageSink {
    int count = 0;
    void Receive(const MessageOps&, const void* const*) override { ++count; }
  };
  // Declared before token_ because members are initialised in declaration order and token_ is
  // built from sink_.
  std::shared_ptr<Sink> sink_;
  LinkToken token_;
};

// Goes through the row's type-erased ops, so one helper can fire messages of differing argument
// types.
void Trigger(const MessageHandle& m) { m.row->ops->invokeDefault(m.message.get()); }

class AccessoryAmmoLinksTest : public ::testing::Test {
 protected:
  Ref<SocketO_TestAmmoPanel> panelOut = New<SocketO_TestAmmoPanel>();
  Ref<SocketI_TestAmmoQueries> panelIn = New<SocketI_TestAmmoQueries>();
  Ref<SocketO_TestPartsScreen> screenOut = New<SocketO_TestPartsScreen>();
  Ref<SocketI_TestAmmoQueries> screenIn = New<SocketI_TestAmmoQueries>();
  AccessoryAmmoLinks links;

  void LinkAll() { links.Link(SetOf(panelOut), SetOf(panelIn), SetOf(screenOut), SetOf(screenIn)); }

  struct Row {
    const char* message;
    SetHandle from, to;
  };
  // Each row gives the set a message is fired on and the set it must arrive at. Outgoing sets pair
  // with outgoing ones and queries with queries; only OnPurchaseWeaponSuccess runs from the screen
  // to the panel.
  std::vector<Row> Rows() {
    const SetHandle po = SetOf(panelOut), pi = SetOf(panelIn), so = SetOf(screenOut), si = SetOf(screenIn);
    return {{"ShowLoading", po, so},      {"HideLoading", po, so},
            {"ShowPopupConfirm", po, so}, {"ShowPopupOk", po, so},
            {"BuyAmmo", pi, si},          {"GetAccount", pi, si},
            {"OnWeaponChange", po, so},   {"OnPurchaseWeaponSuccess", so, po}};
  }
};

TEST_F(AccessoryAmmoLinksTest, EachMessageReachesItsCounterpartOnlyWhileLinked) {
  LinkAll();
  ASSERT_TRUE(links.Linked());
  for (const Row& r : Rows()) {
    // Must be attached before the trigger. It stays attached through the reverse trigger below,
    // which it would count too, so its count is checked first.
    Heard target(r.to.Find(r.message));
    Trigger(r.from.Find(r.message));
    EXPECT_EQ(target.Count(), 1) << r.message;
    // Nothing goes the other way.
    Heard source(r.from.Find(r.message));
    Trigger(r.to.Find(r.message));
    EXPECT_EQ(source.Count(), 0) << r.message;
  }

  links.Unlink();
  // A second Unlink with nothing linked must do no harm.
  links.Unlink();
  EXPECT_FALSE(links.Linked());
  for (const Row& r : Rows()) {
    Heard target(r.to.Find(r.message));
    Trigger(r.from.Find(r.message));
    EXPECT_EQ(target.Count(), 0) << r.message << " after Unlink";
  }
}

// A screen set lacking a message: the error names the set and the message, and the rows linked
// before it are undone, so the panel's loading no longer reaches the screen.
TEST_F(AccessoryAmmoLinksTest, ASetLackingAMessageLinksNothing) {
  // The bare base sets have ShowLoading and HideLoading but none of the rows the test sets add. In
  // the first case linking therefore fails at the third row, ShowPopupConfirm, with two links to
  // undo; in the second it fails at the fifth, BuyAmmo, with four.
  Ref<SocketO_Layer> bareOut = New<SocketO_Layer>();
  Ref<SocketI_Layer> bareIn = New<SocketI_Layer>();
  struct Case {
    const char* name;
    SetHandle screenOut, screenIn;
    const char* error;
  } cases[] = {
      {"outgoing", SetOf(bareOut), SetOf(screenIn), "the parts screen's outgoing set has no ShowPopupConfirm"},
      {"incoming, after four rows", SetOf(screenOut), SetOf(bareIn), "the parts screen's incoming set has no BuyAmmo"},
  };
  // Both cases use the same links object, so the second also shows that a failed Link leaves it
  // usable.
  for (const Case& c : cases) {
    try {
      links.Link(SetOf(panelOut), SetOf(panelIn), c.screenOut, c.screenIn);
      ADD_FAILURE() << c.name << ": linked";
    } catch (const ArgumentError& e) {
      // Wrapped in std::string so that the text is compared, not the pointers.
      EXPECT_EQ(std::string(e.what()), c.error) << c.name;
    }
    EXPECT_FALSE(links.Linked()) << c.name;
    // Listens on the case's own screen set, which in the first case is the bare one.
    Heard loading(c.screenOut.Find("ShowLoading"));
    Trigger(SetOf(panelOut).Find("ShowLoading"));
    EXPECT_EQ(loading.Count(), 0) << c.name;
  }
}

}  // namespace
}  // namespace meta_test
