/*
 * Draws a recorded battle as a top-down PNG map. Parse turns the trace lines into JSON events,
 * FrameOfEvents derives from them which square of ground the picture covers, and Draw paints the
 * events through that frame with cairo before PngFile encodes the pixels. Painting runs from
 * background to foreground, so each layer may cover the ones before it and the order of the blocks
 * decides what stays visible. FrameOf computes the same frame without drawing, so a caller can
 * relate world positions to pixels of a picture made from the same trace and size.
 */
#include "battle/scene/BattlePicture.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/Errors.h"

namespace {

using Json = nlohmann::json;

// Reads [x, y, z]. The checked access makes a short array throw instead of reading past its end.
Vector3 PointOf(const Json& j) { return Vector3(j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()); }

// One bad line fails the whole trace: it must be a JSON object with an "ev" key. The parser is
// told not to throw, so that the error raised here can quote the line, cut to 80 characters.
std::vector<Json> Parse(const std::vector<std::string>& trace) {
  std::vector<Json> out;
  out.reserve(trace.size());
  for (const std::string& line : trace) {
    Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("ev"))
      throw InvalidDataError("battle picture: not a trace event: " + line.substr(0, 80));
    out.push_back(std::move(j));
  }
  return out;
}

// Encodes an RGB24 surface as an 8-bit RGB PNG. The pictures are mostly flat areas and thin lines,
// so each row is stored as the difference from the row above and deflated with run-length
// matching only, which keeps the file small at a fraction of a general encoder's cost.
class PngFile {
 public:
  static bool Encode(cairo_surface_t* surface, std::vector<uint8_t>& file) {
    // The stride is asked from cairo and used to step between rows, as it is a byte count that
    // belongs to the surface and not something to derive from the width.
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || width <= 0 || height <= 0) return false;
    // Each PNG row is one filter byte followed by three bytes a pixel, so a picture 800 wide takes
    // 2401 bytes a row.
    const size_t rowBytes = 1 + 3 * static_cast<size_t>(width);
    std::vector<unsigned char> raw(rowBytes * static_cast<size_t>(height));
    std::vector<unsigned char> row(3 * static_cast<size_t>(width)), above(row.size(), 0);
    for (int y = 0; y < height; ++y) {
      const auto* pixels = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      for (int x = 0; x < width; ++x) {
        // An RGB24 pixel is a 32-bit number in the machine's byte order with red in bits 16 to 23.
        // Shifting the number gives the right channel on either byte order, which picking single
        // bytes would not.
        row[3 * x] = static_cast<unsigned char>(pixels[x] >> 16);
        row[3 * x + 1] = static_cast<unsigned char>(pixels[x] >> 8);
        row[3 * x + 2] = static_cast<unsigned char>(pixels[x]);
      }
      unsigned char* out = raw.data() + rowBytes * static_cast<size_t>(y);
      out[0] = 2;  // the "up" filter
      // The difference wraps modulo 256, as the filter defines: 10 below 250 is stored as 16, and
      // a reader gets 250 + 16 = 266, which is 10 again. The first row is measured against the
      // zeros `above` starts with.
      for (size_t i = 0; i < row.size(); ++i) out[1 + i] = static_cast<unsigned char>(row[i] - above[i]);
      // The finished row becomes the one above; the old buffer is fully overwritten by the next
      // row.
      std::swap(row, above);
    }
    std::vector<unsigned char> packed;
    if (!Deflate(raw, packed)) return false;

    std::vector<unsigned char> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // depth 8, RGB, deflate, adaptive filters, no interlace
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    file.assign(kSignature, kSignature + sizeof kSignature);
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", packed);
    Chunk(file, "IEND", {});
    return true;
  }

 private:
  // PNG numbers are big-endian, so the bytes are written from the highest down whatever the
  // machine's order.
  static void Put32(std::vector<unsigned char>& out, uint32_t v) {
    out.insert(out.end(), {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                           static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)});
  }

  // The length counts the body alone, while the checksum covers the type and the body. `type` is
  // an array of four letters and a terminator, and the terminator is not written.
  static void Chunk(std::vector<uint8_t>& file, const char (&type)[5], const std::vector<unsigned char>& body) {
    Put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), type, type + 4);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    // An empty body must be skipped: zlib's crc32 answers a null pointer with its starting value,
    // which would discard the checksum of the type.
    if (!body.empty()) crc = crc32(crc, body.data(), static_cast<uInt>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    Put32(file, static_cast<uint32_t>(crc));
  }

  static bool Deflate(std::vector<unsigned char>& in, std::vector<unsigned char>& out) {
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return false;
    // deflateBound gives the largest size the result can have with these settings, so a single
    // deflate call with Z_FINISH can complete. It has to come after deflateInit2, whose settings
    // it reads.
    out.resize(deflateBound(&z, static_cast<uLong>(in.size())));
    z.next_in = in.data();
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int done = deflate(&z, Z_FINISH);
    // Cuts the buffer from the bound to the bytes really written, and must run before deflateEnd
    // while the stream's count is still being used.
    out.resize(z.total_out);
    deflateEnd(&z);
    return done == Z_STREAM_END;
  }
};

void SetColour(cairo_t* cr, std::array<uint8_t, 3> c) {
  cairo_set_source_rgb(cr, c[0] / 255.0, c[1] / 255.0, c[2] / 255.0);
}

constexpr std::array<uint8_t, 3> kBlack{0, 0, 0}, kRed{220, 0, 0}, kGrid{225, 225, 225};

// A map box's footprint seen from above: its four corners, turned by its yaw.
std::array<Vector3, 4> Footprint(const Json& box) {
  // The turn is clockwise seen from above, with z pointing up the picture. A box of size 4 by 2
  // with yaw 90 has cos 0 and sin 1, so its corner (-2, -1) moves to (-1, 2) from the centre and
  // the long side now runs along z. The corners stay in order around the box, which the outline
  // needs.
  const Vector3 c = PointOf(box["p"]), size = PointOf(box["size"]);
  const float yaw = box["yaw"].get<float>() * Mathf::Deg2Rad, cs = std::cos(yaw), sn = std::sin(yaw);
  std::array<Vector3, 4> out;
  const float hx = size.x / 2, hz = size.z / 2;
  const float local[4][2] = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
  for (int i = 0; i < 4; ++i)
    out[i] = Vector3(c.x + local[i][0] * cs + local[i][1] * sn, 0, c.z - local[i][0] * sn + local[i][1] * cs);
  return out;
}

}  // namespace

std::array<uint8_t, 3> BattlePicture::BoxColour(const std::string& kind) {
  if (kind == "tower") return {90, 90, 90};
  if (kind == "border") return {120, 120, 120};
  if (kind == "water") return {175, 205, 235};
  return {160, 160, 160};
}

std::array<uint8_t, 3> BattlePicture::ShotColour(const std::string& outcome) {
  if (outcome == "head") return {220, 0, 0};
  if (outcome == "weak") return {140, 0, 220};
  if (outcome == "wall") return {0, 90, 255};
  if (outcome == "miss") return {150, 150, 150};
  return {255, 140, 0};  // a body, or a shot that does not say
}

std::array<uint8_t, 3> BattlePicture::HouseColour(const std::string& list) {
  // One colour per house list, the soldiers' lists first.
  static const std::array<std::array<uint8_t, 3>, 6> palette{
      {{0, 120, 120}, {170, 90, 0}, {0, 90, 170}, {120, 120, 0}, {170, 0, 90}, {90, 0, 170}}};
  // The colour depends on the name alone, so a list keeps it from picture to picture. "ab" hashes
  // to 97 * 31 + 98 = 3105, and 3105 % 6 = 3 picks the fourth colour. With six colours, different
  // lists can share one.
  size_t hash = 0;
  for (char c : list) hash = hash * 31 + static_cast<unsigned char>(c);
  return palette[hash % palette.size()];
}

std::array<uint8_t, 3> BattlePicture::KindColour(int kind) {
  switch (kind) {
    case 0:
      return {0, 150, 0};
    case 1:
      return {150, 0, 150};
    case 2:
      return {0, 0, 200};
    // Also the colour of any kind number outside 0 to 2.
    default:
      return {110, 110, 110};
  }
}

std::pair<int, int> BattlePicture::Frame::Pixel(Vector3 p) const {
  // Picture rows grow downwards while z grows upwards, hence maxZ - p.z. Floor rather than a plain
  // cast keeps points just left of or above the picture at -1 instead of pulling them onto pixel
  // 0.
  return {static_cast<int>(std::floor((p.x - minX) * scale)), static_cast<int>(std::floor((maxZ - p.z) * scale))};
}

namespace {

// Where the ground of the parsed trace lies (see FrameOf).
BattlePicture::Frame FrameOfEvents(const std::vector<Json>& events, int size) {
  // The bounds mean nothing until `any` is set: the first point replaces them, so the origin is
  // not drawn into the frame by these zeros.
  float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
  bool any = false;
  auto take = [&](Vector3 p) {
    if (!any) {
      minX = maxX = p.x;
      minZ = maxZ = p.z;
      any = true;
    }
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  };
  bool ground = false;
  // A map's ground is the battle ground, with room for the border around it.
  for (const Json& j : events)
    if (j["ev"] == "box" && j["kind"] == "ground") {
      for (Vector3 corner : Footprint(j)) take(corner);
      ground = true;
    }
  // Without one, the battle ground is where bots come out and where the player's shots go (a
  // bot's miss flies on for a kilometre); a hidden bot is parked far away, so the position
  // samples do not widen it.
  if (!ground)
    for (const Json& j : events) {
      const std::string ev = j["ev"];
      if (ev == "spawn" || ev == "reuse") take(PointOf(j["p"]));
      if (ev == "shot" && j["by"] == "player") {
        take(PointOf(j["from"]));
        take(PointOf(j["to"]));
      }
    }
  // A margin, and the same scale on both axes.
  const float margin = ground ? 4 : 10;
  // The longer side sets the span for both axes. A ground of 100 by 60 centred on the origin gives
  // 100 + 8 = 108, so an 800 pixel picture has about 7.4 pixels a metre, minX = -54 and maxZ = 54.
  // The floor of 1 keeps the span sensible for a single point, and a trace with no usable point
  // gets a 21 m square around the origin.
  float span = std::max({maxX - minX, maxZ - minZ, 1.0f}) + 2 * margin;
  BattlePicture::Frame f;
  f.size = size;
  f.scale = static_cast<float>(size) / span;
  float cx = (minX + maxX) / 2, cz = (minZ + maxZ) / 2;
  f.minX = cx - span / 2;
  f.maxZ = cz + span / 2;
  return f;
}

}  // namespace

BattlePicture::Frame BattlePicture::FrameOf(const std::vector<std::string>& trace, int size) {
  return FrameOfEvents(Parse(trace), size);
}

std::vector<uint8_t> BattlePicture::Draw(const std::vector<std::string>& trace, const Legend& legend, int size) {
  // The trace is parsed once for the frame and the drawing.
  const std::vector<Json> events = Parse(trace);
  const Frame frame = FrameOfEvents(events, size);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Half a pixel is added to reach the pixel's centre. Cairo's whole coordinates lie on the edges
  // between pixels, and with antialiasing off a thin line on an edge could fall to either side.
  auto at = [&](Vector3 p) {
    auto [x, y] = frame.Pixel(p);
    return std::pair<double, double>(x + 0.5, y + 0.5);
  };
  // Only builds the closed path; the caller picks the colour and fills it.
  auto outline = [&](const auto& corners) {
    bool first = true;
    for (const Vector3& c : corners) {
      auto [x, y] = at(c);
      if (first)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
      first = false;
    }
    cairo_close_path(cr);
  };

  // The navigation mesh: a light fill of its polygons.
  SetColour(cr, kNavMesh);
  for (const Json& j : events)
    if (j["ev"] == "navpoly") {
      std::vector<Vector3> corners;
      for (const Json& c : j["corners"]) corners.push_back(PointOf(c));
      outline(corners);
      cairo_fill(cr);
    }

  // The grid, every 10 m.
  SetColour(cr, kGrid);
  cairo_set_line_width(cr, 1);
  // Leaves the grid out when its lines would be closer than 4 pixels, where it would turn into a
  // grey wash. At 800 pixels that happens once the frame spans more than 2000 m.
  if (frame.scale * 10 >= 4)
    for (float x = std::ceil(frame.minX / 10) * 10; (x - frame.minX) * frame.scale < size; x += 10) {
      double px = std::floor((x - frame.minX) * frame.scale) + 0.5;
      cairo_move_to(cr, px, 0);
      cairo_line_to(cr, px, size);
    }
  if (frame.scale * 10 >= 4)
    for (float z = std::floor(frame.maxZ / 10) * 10; (frame.maxZ - z) * frame.scale < size; z -= 10) {
      double py = std::floor((frame.maxZ - z) * frame.scale) + 0.5;
      cairo_move_to(cr, 0, py);
      cairo_line_to(cr, size, py);
    }
  // Strokes the lines of both directions at once, and draws nothing when the grid was left out.
  cairo_stroke(cr);

  // The map's boxes but the ground: the water, buildings, covers, towers, the border.
  for (const Json& j : events)
    if (j["ev"] == "box" && j["kind"] != "ground") {
      SetColour(cr, BoxColour(j["kind"].get<std::string>()));
      outline(Footprint(j));
      cairo_fill(cr);
    }

  // The manned turret's house points, by list: spawn squares, destination diamonds, hide
  // triangles joined to their look points, attack crosses.
  cairo_set_line_width(cr, 1);
  // Hide points are gathered in a pass of their own, keyed by list, house and hide number, so a
  // look point finds its partner wherever the two stand in the trace.
  std::map<std::pair<std::string, std::pair<int, int>>, Vector3> hides;
  for (const Json& j : events)
    if (j["ev"] == "house" && j["role"] == "hide")
      hides[{j["list"].get<std::string>(), {j["house"].get<int>(), j["hide"].get<int>()}}] = PointOf(j["p"]);
  for (const Json& j : events) {
    if (j["ev"] != "house") continue;
    const std::string list = j["list"], role = j["role"];
    SetColour(cr, HouseColour(list));
    auto [x, y] = at(PointOf(j["p"]));
    if (role == "spawn") {
      cairo_rectangle(cr, x - 3, y - 3, 6, 6);
      cairo_stroke(cr);
    } else if (role == "destination") {
      cairo_move_to(cr, x, y - 4);
      cairo_line_to(cr, x + 4, y);
      cairo_line_to(cr, x, y + 4);
      cairo_line_to(cr, x - 4, y);
      cairo_close_path(cr);
      cairo_fill(cr);
    } else if (role == "hide") {
      cairo_move_to(cr, x, y - 4);
      cairo_line_to(cr, x + 4, y + 3);
      cairo_line_to(cr, x - 4, y + 3);
      cairo_close_path(cr);
      cairo_fill(cr);
    } else if (role == "look") {
      auto it = hides.find({list, {j["house"].get<int>(), j["hide"].get<int>()}});
      // A look point has no mark of its own: it is the far end of the line from its hide point,
      // and without that point nothing is drawn.
      if (it != hides.end()) {
        auto [hx, hy] = at(it->second);
        cairo_move_to(cr, hx, hy);
        cairo_line_to(cr, x, y);
        cairo_stroke(cr);
      }
    } else if (role == "attack") {
      cairo_move_to(cr, x - 4, y);
      cairo_line_to(cr, x + 4, y);
      cairo_move_to(cr, x, y - 4);
      cairo_line_to(cr, x, y + 4);
      cairo_stroke(cr);
    }
  }

  // Each bot life: its kind, its positions from the samples, where it died.
  struct Life {
    int kind = -1;
    std::vector<Vector3> path;
  };
  // Keyed by bot id and filled in trace order, because a kill is placed by what the samples before
  // it said.
  std::map<int, Life> lives;
  struct Shot {
    Vector3 from, to;
    std::string outcome;
  };
  std::vector<Shot> shots;
  const Json* view = nullptr;  // the last view of the player
  std::vector<std::pair<int, Vector3>> spawns, deaths;
  for (const Json& j : events) {
    const std::string ev = j["ev"];
    if (ev == "spawn" || ev == "reuse") {
      int id = j["id"];
      Life& life = lives[id];
      life.kind = j["kind"];
      // A new spawn under a known id starts the path over, so for a reused bot only the latest
      // life keeps its path. The spawn and death marks of its earlier lives remain, as they are
      // collected in separate lists.
      life.path.assign(1, PointOf(j["p"]));
      spawns.emplace_back(life.kind, life.path.back());
    } else if (ev == "pos") {
      for (const Json& b : j["bots"]) {
        auto it = lives.find(b.at(0).get<int>());
        // A sample is [id, x, y, z]-shaped as far as it is read here: entries 0, 1 and 3 are used,
        // and the height is left at 0 since the map ignores it.
        Vector3 p(b.at(1).get<float>(), 0, b.at(3).get<float>());
        auto [px, py] = frame.Pixel(p);
        // Samples up to one picture size beyond the edges are kept so that lines leaving the
        // picture run the right way; for 800 pixels that is -800 to 1599. Farther ones, such as a
        // parked bot's, would drag a line across the whole map.
        bool onPicture = px >= -size && px < 2 * size && py >= -size && py < 2 * size;
        if (it != lives.end() && onPicture) it->second.path.push_back(p);
      }
    } else if (ev == "kill") {
      auto it = lives.find(j["id"].get<int>());
      // The bot's last kept position stands for the place of death, so the mark sits on the end of
      // the path drawn so far.
      if (it != lives.end() && !it->second.path.empty()) deaths.emplace_back(it->second.kind, it->second.path.back());
    } else if (ev == "shot" && j["by"] == "player") {
      shots.push_back({PointOf(j["from"]), PointOf(j["to"]), j.value("out", std::string())});
    } else if (ev == "view") {
      // Points into `events`, which is const and outlives every use, so no copy is needed. Each
      // later view replaces the one before.
      view = &j;
    }
  }
  cairo_set_line_width(cr, 2);
  for (const auto& [id, life] : lives) {
    // A life with a single point has no line to draw; its spawn square marks it.
    if (life.path.size() < 2) continue;
    SetColour(cr, KindColour(life.kind));
    auto [x0, y0] = at(life.path[0]);
    cairo_move_to(cr, x0, y0);
    for (const Vector3& p : life.path) {
      auto [x, y] = at(p);
      cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
  }
  cairo_set_line_width(cr, 1);
  for (const Shot& shot : shots) {
    SetColour(cr, ShotColour(shot.outcome));
    auto [x0, y0] = at(shot.from);
    auto [x1, y1] = at(shot.to);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
  }
  for (const auto& [kind, p] : spawns) {
    SetColour(cr, KindColour(kind));
    auto [x, y] = at(p);
    // The point lies on a pixel's centre, so 4.5 to each side lands on pixel edges and fills
    // exactly 9 by 9 pixels.
    cairo_rectangle(cr, x - 4.5, y - 4.5, 9, 9);
    cairo_fill(cr);
  }
  SetColour(cr, kRed);
  cairo_set_line_width(cr, 2);
  // All crosses share a colour and width, so they are gathered into one path and stroked together
  // after the loop.
  for (const auto& [kind, p] : deaths) {
    auto [x, y] = at(p);
    cairo_move_to(cr, x - 5, y - 5);
    cairo_line_to(cr, x + 5, y + 5);
    cairo_move_to(cr, x + 5, y - 5);
    cairo_line_to(cr, x - 5, y + 5);
  }
  cairo_stroke(cr);
  // The turret positions: rings, the manned one filled.
  SetColour(cr, kBlack);
  cairo_set_line_width(cr, 2);
  bool manned = false;
  for (const Json& j : events)
    if (j["ev"] == "turret") {
      auto [x, y] = at(PointOf(j["p"]));
      // Begins a separate path, as cairo_arc would otherwise join the arc to a current point with
      // a straight line.
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, 7, 0, 2 * M_PI);
      if (j["manned"].get<bool>()) {
        cairo_fill(cr);
        manned = true;
      } else {
        cairo_stroke(cr);
      }
    }
  // Without turret lines, the gun position is where the player's shots start.
  if (!manned && !shots.empty()) {
    auto [x, y] = at(shots.front().from);
    cairo_arc(cr, x, y, 7, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // The view: its heading as a line, its horizontal field as the two edges of the aim cone.
  if (view) {
    const Vector3 eye = PointOf((*view)["p"]);
    const float heading = (*view)["heading"].get<float>(), field = (*view)["field"].get<float>();
    const float reach = 30;  // metres
    // Heading 0 points towards +z, up the picture, and 90 towards +x, to the right. That is why
    // sine goes to x and cosine to z.
    auto along = [&](float degrees) {
      const float r = degrees * Mathf::Deg2Rad;
      return at(Vector3(eye.x + std::sin(r) * reach, 0, eye.z + std::cos(r) * reach));
    };
    auto [x0, y0] = at(eye);
    cairo_set_line_width(cr, 2);
    auto [hx, hy] = along(heading);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, hx, hy);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1);
    // With heading 90 and a field of 60 the two edges run at 60 and 120 degrees.
    for (float edge : {heading - field / 2, heading + field / 2}) {
      auto [ex, ey] = along(edge);
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, ex, ey);
    }
    cairo_stroke(cr);
  }

  // The legend, top left.
  std::ostringstream lines[3];
  lines[0] << legend.map << "  seed " << legend.seed << "  round " << legend.round << "/" << legend.rounds;
  // Applies to every floating-point value put on this line, which then shows one decimal; the
  // other two lines keep the default format.
  lines[1].setf(std::ios::fixed);
  lines[1].precision(1);
  lines[1] << "time " << legend.time << " s  stars " << legend.stars << "  health " << legend.health;
  lines[2] << "kills left: " << legend.killsLeft;
  cairo_set_source_rgb(cr, 1, 1, 1);
  // The white panel is painted after the map so the text stays readable over it. Its height of 66
  // holds the three baselines at 18, 38 and 58; a longer text would run out over the map.
  cairo_rectangle(cr, 0, 0, 420, 66);
  cairo_fill(cr);
  SetColour(cr, kBlack);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 14);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 8, 18 + 20 * i);
    cairo_show_text(cr, lines[i].str().c_str());
  }
  cairo_destroy(cr);
  // Cairo may hold drawing back, so the flush has to come before the encoder reads the pixel
  // memory directly.
  cairo_surface_flush(surface);
  std::vector<uint8_t> png;
  // A surface that cairo could not create or that went into an error keeps that status through all
  // the calls above, so one test at the end is enough before encoding.
  const bool encoded = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && PngFile::Encode(surface, png);
  // Destroyed ahead of the throw, so a failed encoding releases the surface as well.
  cairo_surface_destroy(surface);
  if (!encoded) throw InvalidOperationError("battle picture: the drawing could not be encoded");
  return png;
}

// Must be called while no cairo object is alive, since cairo's reset drops data such objects rely
// on; Draw destroys its own before returning. Cairo goes first because its cached fonts hold
// fontconfig objects, which FcFini then finds released.
void BattlePicture::ReleaseCaches() {
  cairo_debug_reset_static_data();
  FcFini();
}
