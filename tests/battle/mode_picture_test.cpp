// The battle picture drawn from a small trace: its size, and the colours of the marks at the
// points the trace names (drawn without anti-aliasing, so each mark's pixel is exactly its colour).
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/scene/BattlePicture.h"

namespace battle_test {
namespace {

std::array<uint8_t, 3> PixelAt(cairo_surface_t* png, std::pair<int, int> at) {
  const unsigned char* data = cairo_image_surface_get_data(png);
  int stride = cairo_image_surface_get_stride(png);
  const uint32_t argb = *reinterpret_cast<const uint32_t*>(data + at.second * stride + at.first * 4);
  return {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb)};
}

// The picture's PNG bytes as a surface (cairo reads them as a viewer would).
cairo_surface_t* Decode(const std::vector<uint8_t>& png) {
  struct Reader {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
    static cairo_status_t Read(void* self, unsigned char* data, unsigned int length) {
      auto* r = static_cast<Reader*>(self);
      if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
      std::copy_n(r->bytes->data() + r->at, length, data);
      r->at += length;
      return CAIRO_STATUS_SUCCESS;
    }
  } reader{&png};
  return cairo_image_surface_create_from_png_stream(&Reader::Read, &reader);
}

class PictureTest : public BattleFixture {};

TEST_F(PictureTest, TheMarksStandWhereTheTraceSaysInTheirColours) {
  std::vector<std::string> trace = {
      R"({"t":1.000,"ev":"spawn","id":1,"kind":0,"stat":11,"p":[0.000,0.000,50.000],"yaw":0.000,"house":0})",
      R"({"t":1.000,"ev":"spawn","id":2,"kind":2,"stat":12,"p":[20.000,0.000,50.000],"yaw":0.000,"house":1})",
      R"({"t":2.000,"ev":"pos","bots":[[1,0.000,0.000,40.000],[2,20.000,0.000,50.000]]})",
      R"({"t":3.000,"ev":"shot","by":"player","id":0,"from":[0.000,9.600,0.000],"to":[0.000,1.000,40.000]})",
      R"({"t":3.000,"ev":"shot","by":"bot","id":2,"from":[20.000,1.500,50.000],"to":[-9000.000,0.000,-9000.000]})",
      R"({"t":3.000,"ev":"kill","id":1,"kind":0,"by":"player"})"};
  BattlePicture::Legend legend;
  legend.map = "scene_ShoreHold1";
  cairo_surface_t* png = Decode(BattlePicture::Draw(trace, legend, 512));
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 512);
  EXPECT_EQ(cairo_image_surface_get_height(png), 512);
  // A bot's miss far away does not widen the ground: the gun position is inside the picture.
  BattlePicture::Frame frame = BattlePicture::FrameOf(trace, 512);
  std::pair<int, int> gun = frame.Pixel({0, 0, 0});
  ASSERT_GT(gun.second, 256);
  ASSERT_LT(gun.second, 512);
  EXPECT_EQ(PixelAt(png, gun), (std::array<uint8_t, 3>{0, 0, 0}));
  EXPECT_EQ(PixelAt(png, frame.Pixel({20, 0, 50})), BattlePicture::KindColour(2));
  EXPECT_EQ(PixelAt(png, frame.Pixel({0, 0, 50})), BattlePicture::KindColour(0));
  EXPECT_EQ(PixelAt(png, frame.Pixel({0, 0, 40})), (std::array<uint8_t, 3>{220, 0, 0}));  // the death mark
  // North is up: the bots, 50 m north, stand above the gun.
  EXPECT_LT(frame.Pixel({0, 0, 50}).second, gun.second);
  cairo_surface_destroy(png);
  BattlePicture::ReleaseCaches();
}

TEST_F(PictureTest, TheMapsBoxesAndNavigationMeshLieUnderTheMarks) {
  // A 100 m ground around the origin, a cover turned by 90 degrees (4 m long along X), and one
  // walkable square north of the gun.
  std::vector<std::string> trace = {
      R"({"t":0.000,"ev":"box","kind":"ground","p":[0.000,-0.500,0.000],"size":[100.000,1.000,100.000],"yaw":0.000})",
      R"({"t":0.000,"ev":"box","kind":"border","p":[0.000,1.500,-51.000],"size":[104.000,3.000,2.000],"yaw":0.000})",
      R"({"t":0.000,"ev":"box","kind":"cover","p":[-34.000,1.000,-34.000],"size":[0.600,2.000,4.000],"yaw":90.000})",
      R"({"t":0.000,"ev":"navpoly","corners":[[10.000,0.000,10.000],[10.000,0.000,30.000],[30.000,0.000,30.000],[30.000,0.000,10.000]]})",
      R"({"t":3.000,"ev":"shot","by":"player","id":0,"from":[0.000,9.600,0.000],"to":[0.000,1.000,40.000]})"};
  cairo_surface_t* png = Decode(BattlePicture::Draw(trace, {}, 512));
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  BattlePicture::Frame frame = BattlePicture::FrameOf(trace, 512);
  // The ground frames the picture: its corners lie just inside it.
  auto nearAnEdge = [](int v) { return (v > 0 && v < 40) || (v > 512 - 40 && v < 512); };
  for (Vector3 corner : {Vector3(-50, 0, -50), Vector3(50, 0, 50)}) {
    auto [x, y] = frame.Pixel(corner);
    EXPECT_TRUE(nearAnEdge(x) && nearAnEdge(y)) << x << ", " << y;
  }
  const std::array<uint8_t, 3> white{255, 255, 255};
  EXPECT_EQ(PixelAt(png, frame.Pixel({21, 0, 21})), BattlePicture::kNavMesh);
  EXPECT_EQ(PixelAt(png, frame.Pixel({-21, 0, 21})), white) << "off the mesh";
  EXPECT_EQ(PixelAt(png, frame.Pixel({20, 0, -51})), BattlePicture::BoxColour("border"));
  // The cover is turned: it lies 4 m along X and 0.6 m along Z.
  EXPECT_EQ(PixelAt(png, frame.Pixel({-35.5f, 0, -34.1f})), BattlePicture::BoxColour("cover"));
  EXPECT_EQ(PixelAt(png, frame.Pixel({-34.1f, 0, -35.5f})), white);
  cairo_surface_destroy(png);
  BattlePicture::ReleaseCaches();
}

TEST_F(PictureTest, ShotsTakeTheColourOfTheirOutcomeAndTheMannedTurretIsFilled) {
  // Four shots from the manned turret at the origin, east, west, south-west and south; a second
  // turret position north; a house spawn point and attack point (south-east); the view looks north.
  std::vector<std::string> trace = {
      R"({"t":0.000,"ev":"box","kind":"ground","p":[0.000,-0.500,0.000],"size":[100.000,1.000,100.000],"yaw":0.000})",
      R"({"t":0.000,"ev":"turret","index":0,"p":[0.000,8.000,0.000],"manned":true})",
      R"({"t":0.000,"ev":"turret","index":1,"p":[5.000,8.000,45.000],"manned":false})",
      R"({"t":0.000,"ev":"house","list":"PVEMapHouses","house":0,"role":"spawn","hide":-1,"p":[-30.000,0.000,30.000]})",
      R"({"t":0.000,"ev":"house","list":"PVEMapHouses","house":0,"role":"attack","hide":-1,"p":[30.000,0.000,-30.000]})",
      R"({"t":1.000,"ev":"shot","by":"player","id":0,"from":[0.000,9.500,0.000],"to":[30.000,1.000,0.000],"out":"head"})",
      R"({"t":1.000,"ev":"shot","by":"player","id":0,"from":[0.000,9.500,0.000],"to":[-30.000,1.000,0.000],"out":"wall"})",
      R"({"t":1.000,"ev":"shot","by":"player","id":0,"from":[0.000,9.500,0.000],"to":[0.000,1.000,-30.000],"out":"miss"})",
      R"({"t":1.000,"ev":"shot","by":"player","id":0,"from":[0.000,9.500,0.000],"to":[-30.000,1.000,-30.000],"out":"weak"})",
      R"({"t":2.000,"ev":"view","p":[0.000,9.500,0.000],"heading":0.000,"field":90.000})"};
  cairo_surface_t* png = Decode(BattlePicture::Draw(trace, {}, 512));
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  BattlePicture::Frame frame = BattlePicture::FrameOf(trace, 512);
  EXPECT_EQ(PixelAt(png, frame.Pixel({20, 0, 0})), BattlePicture::ShotColour("head"));
  EXPECT_EQ(PixelAt(png, frame.Pixel({-20, 0, 0})), BattlePicture::ShotColour("wall"));
  EXPECT_EQ(PixelAt(png, frame.Pixel({0, 0, -20})), BattlePicture::ShotColour("miss"));
  EXPECT_EQ(PixelAt(png, frame.Pixel({-20, 0, -20})), BattlePicture::ShotColour("weak"));
  const std::array<uint8_t, 3> black{0, 0, 0}, white{255, 255, 255};
  EXPECT_EQ(PixelAt(png, frame.Pixel({0, 0, 0})), black);   // the manned turret, filled
  EXPECT_EQ(PixelAt(png, frame.Pixel({5, 0, 45})), white);  // the other one, a ring
  // The view's heading runs north from the eye, inside its cone.
  EXPECT_EQ(PixelAt(png, frame.Pixel({0, 0, 20})), black);
  EXPECT_EQ(PixelAt(png, frame.Pixel({15, 0, 25})), white);
  // The house's attack point is a cross in its list's colour.
  EXPECT_EQ(PixelAt(png, frame.Pixel({30, 0, -30})), BattlePicture::HouseColour("PVEMapHouses"));
  cairo_surface_destroy(png);
  BattlePicture::ReleaseCaches();
}

TEST_F(PictureTest, ALineThatIsNoTraceEventIsRefused) {
  EXPECT_THROW(BattlePicture::Draw({"not json"}, {}, 64), InvalidDataError);
}

}  // namespace
}  // namespace battle_test
