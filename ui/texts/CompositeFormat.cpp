/*
 * Builds a text from a format by copying literals and replacing each placeholder with its
 * argument. Format finds the braces, splits an item into index, width and number format, and has
 * FormatArg::Write produce the text, which it then pads. Malformed input ends in FormatError with
 * no partial result.
 */
#include "ui/texts/CompositeFormat.h"

#include <cstdio>
#include <cstdlib>

#include "base/Errors.h"
#include "base/Utf16.h"
#include "engine/text/Culture.h"

namespace {

std::string Plain(double v) {
  // The shortest text that reads back as the same double, as the platform's general format does.
  char buffer[32];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, v);
    if (std::strtod(buffer, nullptr) == v) break;
  }
  return buffer;
}

}  // namespace

std::string FormatArg::Write(const std::string& format) const {
  if (const auto* text = std::get_if<std::string>(&value_)) {
    if (!format.empty()) throw FormatError();
    return *text;
  }
  if (const auto* i = std::get_if<int64_t>(&value_)) {
    return format.empty() ? std::to_string(*i) : NumberFormat::Format(*i, format);
  }
  double d = std::get<double>(value_);
  return format.empty() ? Plain(d) : NumberFormat::Format(d, format);
}

Str CompositeFormat::Format(const Str& format, const std::vector<FormatArg>& args) {
  if (format.IsNull()) throw ArgumentNullError("format");
  const std::string& f = format.Value();
  std::string out;
  out.reserve(f.size());
  for (size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    if (c == '}') {
      if (i + 1 < f.size() && f[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      throw FormatError();
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < f.size() && f[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    size_t close = f.find('}', i);
    if (close == std::string::npos) throw FormatError();
    std::string item = f.substr(i + 1, close - i - 1);
    i = close;
    std::string spec, number = item;
    // The colon is split off before the comma is sought, so a comma inside the number format stays
    // there: 0,8:#,0 gives index 0, width 8 and format #,0.
    if (size_t colon = item.find(':'); colon != std::string::npos) {
      spec = item.substr(colon + 1);
      number = item.substr(0, colon);
    }
    int width = 0;
    if (size_t comma = number.find(','); comma != std::string::npos) {
      std::string w = number.substr(comma + 1);
      number = number.substr(0, comma);
      char* end = nullptr;
      long parsed = std::strtol(w.c_str(), &end, 10);
      // strtol saturates on overflow, so the bounds catch huge widths too, before the narrowing to
      // int.
      if (w.empty() || *end != '\0' || parsed > 1000000 || parsed < -1000000) throw FormatError();
      width = static_cast<int>(parsed);
    }
    // Six digits at most keep stoul within range, so an overlong index is a FormatError like the
    // rest.
    if (number.empty() || number.size() > 6) throw FormatError();
    for (char d : number)
      if (d < '0' || d > '9') throw FormatError();
    size_t index = std::stoul(number);
    if (index >= args.size()) throw FormatError();
    std::string written = args[index].Write(spec);
    int length = utf16::Length(written);
    // Width -5 with "42" adds three spaces after it. A text longer than the width gives a negative
    // pad and is written whole.
    int pad = (width < 0 ? -width : width) - length;
    if (pad > 0 && width > 0) out.append(static_cast<size_t>(pad), ' ');
    out += written;
    if (pad > 0 && width < 0) out.append(static_cast<size_t>(pad), ' ');
  }
  return Str(out);
}
