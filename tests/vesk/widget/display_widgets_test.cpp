// Boxes, images, the frame-rate read-out and the view-drawn display frames.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "marl/vesk/widget/BoxFrames.h"
#include "marl/vesk/widget/FpsFrame.h"
#include "marl/vesk/widget/ImageFrame.h"
#include "marl/vesk/widget/TextFrame.h"
#include "marl/vesk/graphics/Image.h"
#include "marl/vesk/graphics/Texture.h"

namespace widgettest {
namespace {

using DisplayWidgetsTest = WidgetTest;

// Most tests follow the two layout steps the frames use: UpdateSize offers a space and settles the
// size, then SetPosition places the frame and, through it, its child. The child is a FixedFrame
// that records the space it was offered, so borders and padding show up both in the parent's size
// and in what reached the child. Image tests feed textures from memory or from a small BMP built
// here. The death test checks that a frame without a texture stops on an assertion.
TEST_F(DisplayWidgetsTest, BorderedBoxAndItsColourChange) {
  FixedFrame* child = new FixedFrame(10, 10);
  vesk::SolidBoxFrame box(child, vesk::kWhite, vesk::kBlack);
  box.UpdateSize(100, 100);
  // The border takes one pixel on each side: 10 + 2 = 12 outside, and 100 - 2 = 98 is what the
  // child is offered.
  EXPECT_EQ(12, box.GetWidth());
  EXPECT_EQ(12, box.GetHeight());
  EXPECT_EQ(98, child->offered_width);
  box.SetPosition(5, 6, 0, 0, 639, 479);
  EXPECT_EQ(6, child->GetX());
  EXPECT_EQ(7, child->GetY());

  // Setting a plain colour drops the border, which changes the layout. UpdateSize must therefore
  // run again before the size reads 10, and SetPosition before the child sits flush with the box
  // at 5.
  box.SetColor(vesk::kRed);
  EXPECT_FALSE(box.HasBorder());
  box.UpdateSize(100, 100);
  EXPECT_EQ(10, box.GetWidth());
  EXPECT_EQ(10, box.GetHeight());
  box.SetPosition(5, 6, 0, 0, 639, 479);
  EXPECT_EQ(5, child->GetX());
  EXPECT_TRUE(SameColor(vesk::kRed, box.GetColor()));
}

TEST_F(DisplayWidgetsTest, PlainBoxTakesTheOfferedSpace) {
  vesk::SolidBoxFrame box(vesk::Color(0, 0, 0, 0));
  box.UpdateSize(640, 480);
  EXPECT_EQ(640, box.GetWidth());
  EXPECT_EQ(480, box.GetHeight());
  EXPECT_EQ("SolidBoxFrame", box.GetType());
  // Without a border, a colour change does not invalidate the layout.
  box.SetColor(vesk::Color(0, 0, 0, 0.5f));
  box.UpdateSize(640, 480);
  EXPECT_EQ(640, box.GetWidth());
}

TEST_F(DisplayWidgetsTest, HollowBoxInsetsItsChildByOnePixel) {
  // The child keeps its own 20 by 10, so the box ends up 22 by 12 even though 50 by 40 was
  // offered.
  FixedFrame* child = new FixedFrame(20, 10);
  vesk::HollowBoxFrame box(child, vesk::kBlue);
  box.UpdateSize(50, 40);
  EXPECT_EQ(48, child->offered_width);
  EXPECT_EQ(38, child->offered_height);
  EXPECT_EQ(22, box.GetWidth());
  EXPECT_EQ(12, box.GetHeight());
  box.SetPosition(3, 4, 0, 0, 639, 479);
  EXPECT_EQ(4, child->GetX());
  EXPECT_EQ(5, child->GetY());
  // Unlike SolidBoxFrame, the hollow box reports SingleParentFrame here, so GetType does not
  // identify it.
  EXPECT_EQ("SingleParentFrame", box.GetType());
}

TEST_F(DisplayWidgetsTest, ImageKeepsItsAspectRatio) {
  vesk::Image image(200, 100, 32);
  vesk::ImageFrame frame(&image, vesk::kWhite);
  // The 200 by 100 image is twice as wide as high. In a square of 100 the width is the limit and
  // the height follows as 50; in 400 by 100 the height is the limit and the width follows as 200.
  frame.UpdateSize(100, 100);
  EXPECT_EQ(100, frame.GetWidth());
  EXPECT_EQ(50, frame.GetHeight());
  frame.UpdateSize(400, 100);
  EXPECT_EQ(200, frame.GetWidth());
  EXPECT_EQ(100, frame.GetHeight());
}

TEST_F(DisplayWidgetsTest, TiledTextureTakesTheOfferedSpaceAndBorrowsItsTexture) {
  vesk::Image image(30, 30, 32);
  vesk::Texture texture(&image, GL_LINEAR, GL_LINEAR);
  {
    // The inner block destroys the frame while the texture is still in scope, so the check after
    // it shows that the frame did not delete a texture passed by pointer.
    vesk::TiledTextureFrame frame(&texture, vesk::kWhite);
    // The 30 by 30 texture does not limit the size, and the offered space need not be a multiple
    // of the tile.
    frame.UpdateSize(64, 32);
    EXPECT_EQ(64, frame.GetWidth());
    EXPECT_EQ(32, frame.GetHeight());
    EXPECT_EQ(&texture, frame.GetTexture());
  }
  // Still usable after the frame is gone.
  EXPECT_EQ(30, texture.GetWidth());
}

// A 24-bit BMP of the given size, all black.
std::string BlackBmp(int width, int height) {
  // BMP rows are padded to a multiple of four bytes. For a width of 6, 18 bytes become (18 + 3) /
  // 4 * 4 = 20, so three rows and the 54 header bytes make 114.
  int row = (width * 3 + 3) / 4 * 4;
  int size = 54 + row * height;
  // Zero bytes serve as the black pixels and as the header fields that are not written below.
  std::string bmp(size, '\0');
  // BMP numbers are little-endian, so the lowest byte goes first whatever the byte order of the
  // host.
  auto put = [&bmp](int at, int value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, width, 4);
  // A positive height means that the rows are stored from the bottom up.
  put(22, height, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, row * height, 4);
  return bmp;
}

vesk::InputStream StreamOf(const std::string& data) {
  // The controller is given a pointer into the string, so the string has to outlive the reading. A
  // temporary argument lasts until the constructor it is passed to has returned.
  return vesk::InputStream(
      new vesk::MemoryInputStreamController(data.data(), static_cast<int>(data.size()), false));
}

TEST_F(DisplayWidgetsTest, ImagesLoadFromStreams) {
  std::string bmp = BlackBmp(6, 3);
  vesk::ImageFrame frame(StreamOf(bmp), vesk::kWhite);
  EXPECT_EQ(6, frame.GetTexture()->GetWidth());
  frame.UpdateSize(60, 60);
  // The 6 by 3 image is enlarged as well as shrunk: 60 wide gives 30 high.
  EXPECT_EQ(60, frame.GetWidth());
  EXPECT_EQ(30, frame.GetHeight());
  vesk::TiledTextureFrame keyed(StreamOf(bmp), vesk::kBlack, 10, vesk::kWhite);
  EXPECT_EQ(3, keyed.GetTexture()->GetHeight());
}

// Googletest runs suites whose names end in DeathTest before the others.
TEST(DisplayWidgetsDeathTest, MissingTexturesAreFatal) {
  // The cast picks the Texture overload, since a bare nullptr would also match the one taking an
  // Image.
  ExpectAssertion([] { vesk::ImageFrame frame(static_cast<vesk::Texture*>(nullptr), vesk::kWhite); },
                  "texture != 0");
  // Data that cannot be decoded yields no texture and ends at the same assertion as a null
  // pointer.
  ExpectAssertion([] { vesk::TiledTextureFrame frame(StreamOf("not an image"), vesk::kWhite); },
                  "texture != 0");
}

TEST_F(DisplayWidgetsTest, FpsFrameShowsTheRate) {
  vesk::FpsFrame frame(Style());
  frame.Think(10);
  // The cast is unchecked and relies on the child of the FpsFrame being a TextFrame.
  const vesk::TextFrame* text = static_cast<const vesk::TextFrame*>(frame.GetChild());
  EXPECT_EQ("0.00 fps", text->GetText());
  frame.UpdateSize(640, 480);
  // Eight characters of 10 pixels each make 80.
  EXPECT_EQ(80, frame.GetWidth());
}

TEST_F(DisplayWidgetsTest, ArrowIsASquareFromItsView) {
  vesk::ArrowFrame arrow(1, vesk::gDefaultArrowView);
  // The side is the smaller of the two offered lengths, here 14 out of 30 by 14.
  arrow.UpdateSize(30, 14);
  EXPECT_EQ(14, arrow.GetWidth());
  EXPECT_EQ(14, arrow.GetHeight());
  EXPECT_EQ(1, arrow.GetDirection());
}

TEST_F(DisplayWidgetsTest, InputBoxPadsItsContentAsTheViewSays) {
  FixedFrame* content = new FixedFrame(20, 10);
  vesk::InputBoxFrame box(content, vesk::gDefaultInputBoxView);
  // The default view pads by one pixel on each side, hence 20 + 2, 10 + 2 and an offer of 100 - 2.
  box.UpdateSize(100, 100);
  EXPECT_EQ(22, box.GetWidth());
  EXPECT_EQ(12, box.GetHeight());
  EXPECT_EQ(98, content->offered_width);
  box.SetPosition(10, 10, 0, 0, 639, 479);
  EXPECT_EQ(11, content->GetX());
}

}  // namespace
}  // namespace widgettest
