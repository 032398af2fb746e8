/*
 * Plays a text script against a menu driver, one command per line, and reports to a stream. Each
 * line is split into words, matched by verb and word count, and passed to the driver; the
 * resulting layer stack is then logged. A refused action or unmet expectation marks the run as
 * failed but lets it go on, while a malformed line ends it at once with kBadScript.
 */
#include "ui/testing/MenuScript.h"

#include <cstdlib>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Splits a line into words; a double-quoted run is one word (with \" for a quote inside).
bool Words(const std::string& line, std::vector<std::string>& out) {
  // For example, type name "a \"b\"" gives the three words type, name and a "b". Quotes count only
  // at the start of a word, and "" gives an empty word.
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // A backslash keeps whatever character follows it, so \n inside quotes is the letter n,
        // not a line break.
        if (line[i] == '\\' && i + 1 < line.size()) {
          word += line[i + 1];
          i += 2;
        } else if (line[i] == '"') {
          ++i;
          closed = true;
          break;
        } else {
          word += line[i++];
        }
      }
      if (!closed) return false;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    out.push_back(word);
  }
  return true;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : " ") + n;
  return s.empty() ? "(empty)" : s;
}

bool ParseSeconds(const std::string& text, float& out) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // Text after the number is refused. The negated comparison also turns away NaN, which a plain v
  // < 0 would let through.
  if (end == text.c_str() || *end != '\0' || !(v >= 0) || v > 3600) return false;
  out = static_cast<float>(v);
  return true;
}

}  // namespace

int MenuScript::Run(std::istream& script, std::ostream& out, MenuDriver& d) {
  int status = kPassed;
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    std::vector<std::string> w;
    // Splitting comes before the test for #, so a quoted word opened in a comment line must be
    // closed as well.
    if (!Words(line, w)) {
      out << "line " << number << ": an unclosed quote\n";
      return kBadScript;
    }
    if (w.empty() || w[0][0] == '#') continue;
    const std::string& verb = w[0];
    const size_t n = w.size();
    auto bad = [&](const char* why) {
      out << "line " << number << ": " << why << ": " << line << "\n";
      return kBadScript;
    };
    // Unlike bad, this does not return, so later lines still run and one pass can report several
    // failures.
    auto fail = [&](const std::string& why) {
      out << "line " << number << ": FAILED: " << why << "\n";
      status = kFailed;
    };
    try {
      if (verb == "command" && n >= 2) {
        d.Command(w[1], std::vector<std::string>(w.begin() + 2, w.end()));
      } else if (verb == "publish" && n >= 3) {
        d.Publish(w[1], w[2], std::vector<std::string>(w.begin() + 3, w.end()));
      } else if (verb == "press" && n == 2) {
        if (!d.Press(w[1])) fail("the press on " + w[1] + " was refused");
      } else if (verb == "type" && n == 3) {
        if (!d.Type(w[1], w[2])) fail("typing into " + w[1] + " was refused");
      } else if (verb == "set" && n == 3) {
        if (!d.Set(w[1], w[2])) fail("setting " + w[1] + " was refused");
      } else if (verb == "back" && n == 1) {
        d.Back();
      } else if (verb == "wait" && n == 2) {
        float seconds = 0;
        if (!ParseSeconds(w[1], seconds)) return bad("wait needs seconds from 0 to 3600");
        d.Advance(seconds);
      } else if (verb == "settle" && n == 1) {
        d.Settle();
      } else if (verb == "expect-text" && n == 3) {
        Str text = d.Text(w[1]);
        if (text != Str(w[2])) fail(w[1] + " shows \"" + text.ValueOr("(nothing)") + "\", not \"" + w[2] + "\"");
      } else if (verb == "expect-top" && n == 2) {
        if (d.Top() != w[1]) fail("the top layer is " + (d.Top().empty() ? "none" : d.Top()) + ", not " + w[1]);
      } else if (verb == "expect-stack") {
        // With no names after it, the verb expects an empty stack.
        std::vector<std::string> want(w.begin() + 1, w.end());
        if (d.StackNames() != want) fail("the stack is " + Joined(d.StackNames()) + ", not " + Joined(want));
      } else {
        // Reached by a known verb with the wrong number of words too, such as press without a
        // target.
        return bad("not a script line");
      }
    } catch (const ArgumentError& e) {
      fail(e.what());
    }
    out << "[" << number << "] " << line << "\n    stack: " << Joined(d.StackNames()) << "\n";
  }
  return status;
}
