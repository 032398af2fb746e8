#pragma once
// Line scripts of the screen driver, for reviewing screens without a device and for CI:
//   command NAME ARGS...     a router command (or event) by name; "quoted words" are one argument
//   publish LAYER EVENT ARGS a layer's own event
//   show ROUTE               a screen by its route's name, as the program opens the screens
//                            that no command opens
//   press PATH | type PATH TEXT | set PATH VALUE | back
//   wait SECONDS | settle
//   expect-text PATH TEXT | expect-top LAYER | expect-stack LAYER...
//   expect-hidden PATH       something is at PATH, and a player does not see it
//   expect-value PATH VALUE  what `set` sets, read back: a toggle on or off, a slider's value, a
//                            drop-down's index
//   expect-account gold N | cash N | weapon ID | turret ID
//                            the account the menus hold: its purse, or an item it owns
//   ads rewarded available | none
//                            the headless device's scripted ad service has a rewarded video ready
//                            for the next show, or none (the program starts with none)
//   snap NAME                a picture of the screens as they stand, NAME.png in the picture folder
//   check-layout             the top screen passes the legibility check (LayoutCheck): no raw key,
//                            no text outside its rect or its button, no two texts overlapping, no
//                            covered or hidden control, nothing under the top bar
//   list-layout              the same check's findings printed, without failing
// A line that opens the map loading (Play) plays its battle through `battles` when one is given,
// and the next line finds the menus the end screen went back to.
// Blank lines and lines starting with '#' are skipped. After each line the layer stack is printed.
#include <iosfwd>
#include <string>

#include "ui/headless/MenuDriver.h"

struct MenuScript {
  static constexpr int kPassed = 0;
  static constexpr int kFailed = 1;
  static constexpr int kBadScript = 2;
  // The longest line a script may have; a longer one is a bad script, read no further.
  static constexpr size_t kMaxLineBytes = 64 * 1024;
  // Runs the script on a booted driver: kPassed when every expectation held, kFailed when one did
  // not or a step failed, kBadScript for a line it cannot read or too long, or a stream that fails
  // to read (the run stops there). Pictures go
  // to `pictures`, a folder that must exist.
  // What plays the battle a script's presses started: called after a line that left the map
  // loading open, it plays the battle and its end screen and comes back to the menus; it answers
  // "" when it came back, else why not (the line then fails).
  struct Battles {
    virtual ~Battles() = default;
    virtual std::string Play(MenuDriver& driver, std::ostream& out) = 0;
  };
  // Without `battles` a map loading the script opens stays as the menus leave it.
  static int Run(std::istream& script, std::ostream& out, MenuDriver& driver, const std::string& pictures = ".",
                 Battles* battles = nullptr);
};
