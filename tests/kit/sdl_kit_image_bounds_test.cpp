// Images are bounded before they are decoded: the size is read from the
// header of each format, and a size that no texture could hold is refused
// without decoding.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "kit/sdl/resources/image_bounds.h"
#include "kit/sdl/sdl_kit.h"
#include "support/case_names.h"
#include "support/game_dir.h"

namespace orvo::sdl {
namespace {

// Least significant byte first, keeping the low `bytes` bytes. For example, le(54, 4) gives 54, 0,
// 0, 0.
std::string le(std::uint64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
  return out;
}

// Most significant byte first. For example, be(16, 2) gives 0, 16.
std::string be(std::uint64_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>(value >> (8 * i)));
  return out;
}

// A 29-byte header: 16 bytes of signature, chunk length and chunk type, then width and height
// big-endian, then five more bytes. PngCutInItsHeader keeps 20 of them, so the height is cut off.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
  return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + be(width, 4) + be(height, 4) +
         std::string("\x08\x06\0\0\0", 5);
}

// A 14-byte file header and a 40-byte info header, 54 bytes in all. Width and height are signed,
// so a negative height is stored as its two's complement, and the reader must give its size
// (-20000 gives 20000).
std::string bmpHeader(std::int32_t width, std::int32_t height) {
  return "BM" + le(54, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(static_cast<std::uint32_t>(width), 4) +
         le(static_cast<std::uint32_t>(height), 4) + le(1, 2) + le(24, 2) + std::string(24, '\0');
}

// A JPEG whose frame header (marker `sof`) follows an APP0 segment and fill
// bytes.
std::string jpegHeader(int sof, int width, int height) {
  // After the start marker comes an APP0 segment of length 16 (the two length bytes plus 14
  // payload bytes). Then 0xFF fill bytes lead into the frame marker, whose segment stores height
  // before width, so the reader must skip the segment and fill and swap the order.
  return std::string("\xff\xd8\xff\xe0", 4) + be(16, 2) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14) +
         "\xff\xff" + static_cast<char>(sof) + be(11, 2) + "\x08" + be(height, 2) + be(width, 2) + std::string("\x01\x01\x11\x00", 4);
}

// A screen of 10 x 10 with a global colour table of two entries, a comment
// extension, then the first image.
std::string gifHeader(int imageWidth, int imageHeight) {
  // The flags byte 0x80 announces the global table, whose two entries take six bytes. The comment
  // extension holds one sub-block of three bytes and a zero terminator. Then comes the image
  // descriptor, with position 0, 0 and the image size.
  return "GIF89a" + le(10, 2) + le(10, 2) + std::string("\x80\0\0", 3) + std::string(6, '\0') + "\x21\xfe\x03" + "abc" +
         std::string(1, '\0') + "\x2c" + le(0, 4) + le(imageWidth, 2) + le(imageHeight, 2) + std::string(1, '\0');
}

// One directory: a SHORT width (or a LONG one), then the height.
std::string tiffLittle(int width, int height) {
  // Little-endian header with the directory at offset 8 and two entries: tag 256 typed SHORT (3)
  // and tag 257 typed LONG (4), each with a count of 1 and a four-byte value, then a zero
  // next-directory offset.
  return "II" + le(42, 2) + le(8, 4) + le(2, 2) + le(256, 2) + le(3, 2) + le(1, 4) + le(width, 4) + le(257, 2) +
         le(4, 2) + le(1, 4) + le(height, 4) + le(0, 4);
}
std::string tiffBig(int width, int height) {
  // BigTIFF: version 43, offset size 8 and directory at offset 16, with an eight-byte entry count.
  // Width is tag 256, typed 16 with an eight-byte value. Height is tag 257, typed 4, whose four
  // bytes are padded with zeros to fill the eight-byte field.
  return "MM" + be(43, 2) + be(8, 2) + be(0, 2) + be(16, 8) + be(2, 8) + be(256, 2) + be(16, 2) + be(1, 8) +
         be(width, 8) + be(257, 2) + be(4, 2) + be(1, 8) + be(height, 4) + std::string(4, '\0') + be(0, 8);
}

// The RIFF size counts "WEBP", the chunk's eight-byte header and its data.
std::string webp(const char* chunk, const std::string& data) {
  return "RIFF" + le(4 + 8 + data.size(), 4) + "WEBP" + chunk + le(data.size(), 4) + data;
}

// format, width and height are checked only where readable is true.
struct HeaderCase {
  const char* name;
  std::string bytes;
  bool readable;
  ImageFormat format;
  std::uint64_t width, height;
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
  test::printFields(os, c.name, c.bytes, c.readable, c.width, c.height);
}

class ImageHeaders : public testing::TestWithParam<HeaderCase> {};

// Whether or not a header is read, the stream must be back at offset 0 so the decoder sees the
// whole file.
TEST_P(ImageHeaders, GiveTheSizeBeforeAnyDecoding) {
  const HeaderCase& c = GetParam();
  SDL_RWops* rw = SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size()));
  ASSERT_NE(rw, nullptr);
  ImageHeader header;
  ASSERT_EQ(readImageHeader(rw, header), c.readable);
  EXPECT_EQ(SDL_RWtell(rw), 0);  // the decoder starts where the header does
  if (c.readable) {
    EXPECT_EQ(header.format, c.format);
    EXPECT_EQ(header.width, c.width);
    EXPECT_EQ(header.height, c.height);
  }
  SDL_RWclose(rw);
}

// Worked sizes: the GIF gives the larger of screen and image on each side (max(10, 60000) = 60000
// and max(10, 7) = 10). VP8L stores width minus one in the low 14 bits (99 gives 100) and height
// minus one in the next 14 (16383 gives 16384). VP8X stores 24-bit sides minus one (0xFFFFFF gives
// 0x1000000). PngSidesBeyondInt keeps 0xFFFFFFFF whole in 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Formats, ImageHeaders,
    testing::Values(
        HeaderCase{"Png", pngHeader(40000, 30000), true, ImageFormat::Png, 40000, 30000},
        HeaderCase{"PngSidesBeyondInt", pngHeader(0xFFFFFFFF, 1), true, ImageFormat::Png, 0xFFFFFFFF, 1},
        HeaderCase{"BmpTopDown", bmpHeader(40000, -20000), true, ImageFormat::Bmp, 40000, 20000},
        HeaderCase{"BmpCoreHeader", "BM" + le(26, 4) + le(0, 4) + le(26, 4) + le(12, 4) + le(300, 2) + le(200, 2),
                   true, ImageFormat::Bmp, 300, 200},
        HeaderCase{"JpegBaseline", jpegHeader(0xC0, 640, 480), true, ImageFormat::Jpeg, 640, 480},
        HeaderCase{"JpegProgressive", jpegHeader(0xC2, 65535, 65535), true, ImageFormat::Jpeg, 65535, 65535},
        HeaderCase{"GifImageLargerThanItsScreen", gifHeader(60000, 7), true, ImageFormat::Gif, 60000, 10},
        HeaderCase{"TiffLittleEndian", tiffLittle(123, 456), true, ImageFormat::Tiff, 123, 456},
        HeaderCase{"BigTiffBigEndian", tiffBig(70000, 5), true, ImageFormat::Tiff, 70000, 5},
        HeaderCase{"WebpLossy", webp("VP8 ", std::string("\0\0\0\x9d\x01\x2a", 6) + le(1000, 2) + le(700, 2)),
                   true, ImageFormat::Webp, 1000, 700},
        HeaderCase{"WebpLossless", webp("VP8L", "\x2f" + le((16383u << 14) | 99u, 4)), true, ImageFormat::Webp,
                   100, 16384},
        HeaderCase{"WebpExtendedCanvas", webp("VP8X", le(0, 4) + le(0xFFFFFF, 3) + le(1, 3)), true,
                   ImageFormat::Webp, 0x1000000, 2},
        HeaderCase{"TgaTrueColour", std::string("\0\0\x02", 3) + std::string(9, '\0') + le(800, 2) + le(600, 2) + "\x20\x08",
                   true, ImageFormat::Tga, 800, 600},
        HeaderCase{"TgaWithAnUndefinedType", std::string("\0\0\x07", 3) + std::string(9, '\0') + le(8, 2) + le(8, 2) +
                   "\x20\x08", false, ImageFormat::Png, 0, 0},
        HeaderCase{"OneByte", "\x89", false, ImageFormat::Png, 0, 0},
        HeaderCase{"PngCutInItsHeader", pngHeader(10, 10).substr(0, 20), false, ImageFormat::Png, 0, 0},
        HeaderCase{"JpegWithoutAFrame", std::string("\xff\xd8\xff\xda\0\x02", 6), false, ImageFormat::Png, 0, 0},
        HeaderCase{"GifWithoutAnImage", "GIF87a" + le(5, 2) + le(5, 2) + std::string(3, '\0') + "\x3b", false,
                   ImageFormat::Png, 0, 0},
        HeaderCase{"TiffDirectoryOutsideTheFile", "II" + le(42, 2) + le(1u << 30, 4), false, ImageFormat::Png, 0, 0},
        HeaderCase{"OtherFormat", "P6\n4 4\n255\n", false, ImageFormat::Png, 0, 0}),
    test::ByNameField());

// The headers that real encoders write read back as their pictures' sizes.
TEST(ImageHeaders, OfFilesThatSdlWritesGiveTheirSizes) {
  // Odd sides of 37 and 21, so width and height cannot be confused and no encoder padding hides an
  // error.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  // One 256 KiB buffer is reused by every writer, each writing over it from the start.
  std::vector<char> buffer(256 * 1024);
  using Save = int (*)(SDL_Surface*, SDL_RWops*);
  const struct {
    const char* name;
    Save save;
    ImageFormat format;
  } writers[] = {
      {"BMP", [](SDL_Surface* p, SDL_RWops* rw) { return SDL_SaveBMP_RW(p, rw, 0); }, ImageFormat::Bmp},
      {"PNG", [](SDL_Surface* p, SDL_RWops* rw) { return IMG_SavePNG_RW(p, rw, 0); }, ImageFormat::Png},
      {"JPEG", [](SDL_Surface* p, SDL_RWops* rw) { return IMG_SaveJPG_RW(p, rw, 0, 80); }, ImageFormat::Jpeg},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.name);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    ASSERT_EQ(w.save(s, rw), 0) << SDL_GetError();
    // Saving leaves the stream at the end of what was written, so it is rewound before the header
    // is read.
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    ImageHeader header;
    ASSERT_TRUE(readImageHeader(rw, header));
    EXPECT_EQ(header.format, w.format);
    EXPECT_EQ(header.width, 37u);
    EXPECT_EQ(header.height, 21u);
    SDL_Surface* decoded = decodeBoundedImage(rw, w.name);  // closes rw
    ASSERT_NE(decoded, nullptr) << SDL_GetError();
    EXPECT_EQ(decoded->w, 37);
    EXPECT_EQ(decoded->h, 21);
    SDL_FreeSurface(decoded);
  }
  SDL_FreeSurface(s);
}

// TGA has no signature and no writer here: a hand-made picture of two
// pixels, stored bottom row first as the format's default.
TEST(ImageHeaders, ATgaPictureDecodesWithItsColours) {
  // An 18-byte header: type 2, nine zero bytes, width 2, height 1, 24 bits per pixel and
  // descriptor 0 (bottom row first). Then two BGR pixels. With a single row the row order does not
  // change where the pixels land.
  const std::string tga = std::string("\0\0\x02", 3) + std::string(9, '\0') + le(2, 2) + le(1, 2) + std::string("\x18\x00", 2) +
                          std::string("\x00\x00\xff\xff\x00\x00", 6);  // BGR: red, then blue
  SDL_RWops* rw = SDL_RWFromConstMem(tga.data(), static_cast<int>(tga.size()));
  SDL_Surface* decoded = decodeBoundedImage(rw, "two.tga");  // closes rw
  ASSERT_NE(decoded, nullptr) << SDL_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  const auto* p = static_cast<const std::uint8_t*>(rgba->pixels);
  EXPECT_EQ(rgba->w, 2);
  EXPECT_EQ(rgba->h, 1);
  // Red and blue of each RGBA pixel: bytes 0 to 2 for the first pixel, bytes 4 to 6 for the
  // second.
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[4], p[5], p[6]}), (std::vector<int>{255, 0, 0, 0, 0, 255}));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(decoded);
}

// No side may exceed maxSide, and width times height may not exceed 256 Mi (268435456). So 16384 x
// 16384 and 32768 x 8192 hit the bound exactly and pass, while 32768 x 8193 does not. A maxSide of
// 0 refuses even 1 x 1.
TEST(ImageBounds, NoSideBeyondTheTextureAndNoMoreThan256MebiPixels) {
  const struct {
    std::uint64_t width, height;
    int maxSide;
    bool allowed;
  } cases[] = {
      {16384, 16384, 16384, true},           {16385, 1, 16384, false},
      {1, 16385, 16384, false},              {40000, 40000, 16384, false},
      {32768, 8192, 32768, true},            {32768, 8193, 32768, false},
      {0xFFFFFFFFull, 0xFFFFFFFFull, 1 << 30, false},  // no overflow of the product
      {1, 1, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(imageSizeAllowed(c.width, c.height, c.maxSide), c.allowed)
        << c.width << " x " << c.height << " within " << c.maxSide;
  }
}

// A few bytes that claim 40,000 x 40,000 pixels: refused with one line,
// before the kit starts and while it runs (with the context's own limit).
TEST(ImageBounds, AHugeImageIsRefusedWithOneLine) {
  // Each file is little more than a header claiming 40000 x 40000, so any attempt to decode it
  // would fail for other reasons than the bound.
  test::GameDir dir;
  dir.write("big.png", pngHeader(40000, 40000) + std::string(16, '\0'));
  dir.write("big.bmp", bmpHeader(40000, 40000));
  SdlKit kit;
  // The first pass loads before start and the second while the kit runs, when the limit comes from
  // the GL context.
  for (bool started : {false, true}) {
    if (started) {
      ASSERT_EQ(kit.start(), 0);
    }
    for (const char* name : {"big.png", "big.bmp"}) {
      SCOPED_TRACE(name);
      testing::internal::CaptureStderr();
      EXPECT_EQ(kit.loadImage(dir.file(name).c_str()), -1);
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_NE(err.find(std::string(name) + " is 40000 x 40000 pixels"), std::string::npos) << err;
      // The first newline must be the last character, so the refusal is exactly one line.
      EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }
  }
  kit.shutdown();
  // Refused images leave no entry behind, across both passes.
  EXPECT_EQ(kit.images().count(), 0);
}

// A model's texture goes through the same bound: the model loads, painted by
// its colour alone.
TEST(ImageBounds, AHugeModelTextureIsRefusedAndTheModelStays) {
  // A one-triangle OBJ whose material names the oversized texture.
  test::GameDir dir;
  dir.write("skin.png", pngHeader(40000, 40000) + std::string(16, '\0'));
  dir.write("square.mtl", "newmtl red\nKd 1 0 0\nmap_Kd skin.png\n");
  dir.write("square.obj",
            "mtllib square.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nusemtl red\nf 1/1 2/2 3/3\n");
  SdlKit kit;
  testing::internal::CaptureStderr();
  // A positive id means the model loaded even though its texture was refused.
  const int model = kit.loadModel(dir.file("square.obj").c_str());
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_GT(model, 0);
  const ModelRecord* record = kit.models().find(model);
  ASSERT_NE(record, nullptr);
  ASSERT_FALSE(record->materials.empty());
  // Every material is left with texture 0, so the model is drawn with its colour alone.
  for (const ModelMaterial& material : record->materials) EXPECT_EQ(material.texture, 0);
  EXPECT_NE(err.find("skin.png is 40000 x 40000 pixels"), std::string::npos) << err;
}

}  // namespace
}  // namespace orvo::sdl
