// The real kit's resource loads, headless: images, fonts and models opened
// through the file access table (plain files and archives), and the archive
// file layer's run from the kit's start to its shutdown.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/extension.h"
#include "archive/file_layer.h"
#include "archive_test_support.h"
#include "kit_in_folder.h"
#include "kit/file_access.h"
#include "kit/sdl/sdl_kit.h"
#include "platform/codepage.h"
#include "platform/utf16.h"

namespace orvo::sdl {
namespace {

using test::ArchiveItem;
using test::ArchivePlan;
using test::GameDir;
using test::dirItem;
using test::fileItem;

void putLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

// A 24-bit BMP of the test picture: rows bottom-up, padded to 4 bytes.
std::string testBmp(int width, int height) {
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  std::string out = "BM";
  putLe(out, 54 + rowBytes * height, 4);
  putLe(out, 0, 4);
  putLe(out, 54, 4);
  putLe(out, 40, 4);
  putLe(out, width, 4);
  putLe(out, height, 4);
  putLe(out, 1, 2);
  putLe(out, 24, 2);
  for (int i = 0; i < 6; ++i) putLe(out, 0, 4);
  for (int y = height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < width; ++x) putLe(row, testPixel(x, y) & 0xFFFFFF, 3);  // blue, green, red
    row.resize(rowBytes, '\0');
    out += row;
  }
  return out;
}

// Whether a decoded image holds the test picture.
void expectTestPicture(const ImageRecord& image, int width, int height) {
  ASSERT_EQ(image.width, width);
  ASSERT_EQ(image.height, height);
  ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(width * height * 4));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t want = testPixel(x, y);
      const std::uint8_t* got = &image.rgba[static_cast<std::size_t>((y * width + x) * 4)];
      EXPECT_EQ(got[0], (want >> 16) & 0xFF) << x << "," << y;
      EXPECT_EQ(got[1], (want >> 8) & 0xFF) << x << "," << y;
      EXPECT_EQ(got[2], want & 0xFF) << x << "," << y;
      EXPECT_EQ(got[3], 0xFF) << x << "," << y;
    }
  }
}

class SdlKitLoads : public KitInFolder {};

// --- The archive file layer from start to shutdown ---------------------------

TEST_F(SdlKitLoads, TheExtensionGoesToTheFileLayerAtOnce) {
  SdlKit kit;
  EXPECT_EQ(kit.setArchiveExtension("pak"), 0);
  EXPECT_EQ(archive::ArchiveExtension(), u"pak");
  EXPECT_EQ(kit.setArchiveExtension("ovda"), 0);
  EXPECT_EQ(archive::ArchiveExtension(), u"ovda");
}

// What the shutdown's slot 7 call saw: the directory, and whether the layer
// was still running then.
std::u16string restoredDirectory;
bool layerRanAtRestore = false;

int spySetDir(const char16_t* directory) {
  restoredDirectory = directory;
  // Ending a running layer succeeds; it is started again for the kit to end.
  layerRanAtRestore = archive::TermArchiveFileLayer() == 0;
  if (layerRanAtRestore) archive::InitArchiveFileLayer();
  return archive::ArchiveFileSetDir(directory);
}

TEST_F(SdlKitLoads, StartRunsTheLayerAndShutdownPutsTheDirectoryBackFirst) {
  archive::TermArchiveFileLayer();
  fileAccessTable().open = [](const char16_t*, int, int, int) -> std::uint32_t { return 0; };
  SdlKit kit;
  ASSERT_EQ(kit.start(), 0);
  EXPECT_EQ(fileAccessTable().open, defaultFileAccessTable().open);  // default table back
  EXPECT_EQ(archive::InitArchiveFileLayer(), -1);                     // already running

  std::filesystem::create_directory(dir_.file("elsewhere"));
  std::filesystem::current_path(dir_.file("elsewhere"));
  restoredDirectory.clear();
  fileAccessTable().setDir = spySetDir;
  EXPECT_EQ(kit.shutdown(), 0);
  EXPECT_EQ(std::filesystem::path(platform::utf16ToUtf8(restoredDirectory)),
            std::filesystem::canonical(dir_.path()));
  EXPECT_TRUE(layerRanAtRestore);
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir_.path()));
  EXPECT_EQ(archive::TermArchiveFileLayer(), -1);  // ended by the shutdown

  // A second shutdown touches neither the directory nor the layer.
  restoredDirectory.clear();
  EXPECT_EQ(kit.shutdown(), 0);
  EXPECT_TRUE(restoredDirectory.empty());
}

// --- Images ------------------------------------------------------------------

struct ImageCase {
  const char* what;
  const char* name;  // as a script writes it
};

TEST_F(SdlKitLoads, ImagesLoadFromPlainFilesAndArchivesAlongTheirPath) {
  const std::string bmp = testBmp(5, 3);
  const std::string png = testPng(5, 3);
  ASSERT_FALSE(png.empty()) << IMG_GetError();
  dir_.write("pic.bmp", bmp);
  dir_.write("Folder/Pic.png", png);
  putArchive("data.ovda", {dirItem("img", {fileItem("a.bmp", bmp), fileItem("b.png", png, true)})});
  const ImageCase cases[] = {
      {"plain BMP", "pic.bmp"},
      {"plain PNG, Windows path in another case", "folder\\PIC.PNG"},
      {"archive entry", "data\\img\\a.bmp"},
      {"packed archive entry", "data/img/b.png"},
  };
  SdlKit kit;
  std::vector<int> handles;
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int handle = kit.loadImage(c.name);
    ASSERT_GT(handle, 0);
    handles.push_back(handle);
    int width = 0, height = 0;
    EXPECT_EQ(kit.getImageSize(handle, &width, &height), 0);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 3);
    expectTestPicture(*kit.images().find(handle), 5, 3);
  }
  // Each load is an image of its own, and leaves no file open.
  for (std::size_t i = 1; i < handles.size(); ++i) EXPECT_NE(handles[i], handles[i - 1]);
  EXPECT_EQ(archive::OpenFileCount(), 0);
}

TEST_F(SdlKitLoads, ImagesThatDoNotLoadGiveMinusOne) {
  dir_.write("plain/b.bmp", testBmp(2, 2));
  dir_.write("junk.png", "\x89PNG\r\n\x1a\n but no picture follows");
  dir_.write("empty.bmp", "");
  dir_.write("pic.bmp", testBmp(2, 2));
  putArchive("plain.ovda", {fileItem("a.bmp", testBmp(2, 2))});
  SdlKit kit;
  for (const char* name : {"missing.png", "junk.png", "empty.bmp", "",
                           // The archive of a folder stands for it: the plain
                           // file beside it is not tried.
                           "plain\\b.bmp",
                           // A name followed directly by ");" keeps it.
                           "pic.bmp);"}) {
    EXPECT_EQ(kit.loadImage(name), -1) << name;
  }
  EXPECT_EQ(kit.loadImage(nullptr), -1);
  EXPECT_EQ(kit.images().count(), 0);
  EXPECT_EQ(archive::OpenFileCount(), 0);  // every file opened was closed
}

std::uint32_t pngCrc(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The PNG with a chunk of `type` and `data` put in after its header chunk;
// `crcOff` spoils the chunk's check sum.
std::string withChunk(const std::string& png, const char* type, const std::string& data, std::uint32_t crcOff = 0) {
  const auto putBe = [](std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
  };
  const std::string typed = type + data;
  std::string chunk;
  putBe(chunk, static_cast<std::uint32_t>(data.size()));
  chunk += typed;
  putBe(chunk, pngCrc(typed) ^ crcOff);
  const std::size_t afterHeader = 8 + 8 + 13 + 4;
  return png.substr(0, afterHeader) + chunk + png.substr(afterHeader);
}

// Chunks that describe a picture without making it draw libpng's warnings;
// the picture loads as it is, with nothing on stderr.
TEST_F(SdlKitLoads, PicturesThatLoadPrintNothing) {
  const std::string png = testPng(5, 3);
  ASSERT_FALSE(png.empty()) << IMG_GetError();
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a colour profile cut short", withChunk(png, "iCCP", std::string("icc\0\0not a profile", 18))},
      {"a text chunk with a wrong check sum", withChunk(png, "tEXt", std::string("Comment\0hello", 13), 1)},
  };
  SdlKit kit;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.write("pic.png", c.bytes);
    testing::internal::CaptureStderr();
    const int handle = kit.loadImage("pic.png");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_GT(handle, 0);
    expectTestPicture(*kit.images().find(handle), 5, 3);
  }
  // A model's texture with a colour profile known to be wrong.
  const std::filesystem::path debianPicture = "/usr/share/assimp/models/LWO/LWO2/boxuv.png";
  if (!std::filesystem::exists(debianPicture)) GTEST_SKIP() << "assimp-testmodels is not installed";
  testing::internal::CaptureStderr();
  EXPECT_GT(kit.loadImage(debianPicture.c_str()), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A file that ends inside a chunk the decoder skips: the decoder reads on
// past the end, and must fail there rather than read the same chunk header
// again for ever.
TEST_F(SdlKitLoads, APictureCutShortInsideAChunkFailsAtOnce) {
  const std::string png = testPng(5, 3);
  const std::size_t afterHeader = 8 + 8 + 13 + 4;
  dir_.write("cut.png", png.substr(0, afterHeader) + std::string("\0\0\xD8\x06" "bKGD\0\0\0\0\0\0", 14));
  SdlKit kit;
  testing::internal::CaptureStderr();
  EXPECT_EQ(kit.loadImage("cut.png"), -1);
  testing::internal::GetCapturedStderr();
}

TEST_F(SdlKitLoads, ARefusedImageHandleWritesNothing) {
  dir_.write("pic.bmp", testBmp(4, 4));
  SdlKit kit;
  const int live = kit.loadImage("pic.bmp");
  ASSERT_EQ(live, 1);
  for (int handle : {-1, 0, live + 1, 12345, -2}) {
    int width = 77, height = 88;
    EXPECT_EQ(kit.getImageSize(handle, &width, &height), -1) << handle;
    EXPECT_EQ(width, 77);
    EXPECT_EQ(height, 88);
  }
}

TEST_F(SdlKitLoads, LoadsWorkBeforeTheStartAndOutliveTheShutdown) {
  dir_.write("pic.bmp", testBmp(3, 2));
  putArchive("arc.ovda", {fileItem("p.bmp", testBmp(2, 3))});
  SdlKit kit;
  const int before = kit.loadImage("arc\\p.bmp");
  ASSERT_GT(before, 0);
  ASSERT_EQ(kit.start(), 0);
  const int during = kit.loadImage("pic.bmp");
  ASSERT_GT(during, 0);
  kit.shutdown();
  int width = 0, height = 0;
  EXPECT_EQ(kit.getImageSize(before, &width, &height), 0);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 3);
  EXPECT_EQ(kit.getImageSize(during, &width, &height), 0);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
}

// --- Fonts -------------------------------------------------------------------

// The font file's own name (a distribution may reach it through a link).
std::string fileName(const std::string& path) {
  std::error_code error;
  return std::filesystem::canonical(path, error).filename().string();
}

TEST_F(SdlKitLoads, FontsByFaceNameWithAJapaneseFallback) {
  SdlKit kit;
  const std::string sjisJapaneseName = platform::utf8ToSjis("IPAゴシック");
  struct FontCase {
    const char* what;
    std::string face;
    int size;
    std::string file;  // the font file expected
    int usedSize;
  } cases[] = {
      {"face name", "IPAGothic", 24, "ipag.ttf", 24},
      {"blanks and case do not count", "ipa pgothic", 12, "ipagp.ttf", 12},
      {"Japanese face name", sjisJapaneseName, 16, "ipag.ttf", 16},
      {"unknown face", "No Such Face Anywhere", 20, "ipag.ttf", 20},
      {"Windows face", platform::utf8ToSjis("ＭＳ ゴシック"), 30, "ipag.ttf", 30},
      {"proportional Windows face", platform::utf8ToSjis("ＭＳ Ｐゴシック"), 30, "ipagp.ttf", 30},
      {"Latin face without kanji", "DejaVu Sans", 14, "DejaVuSans.ttf", 14},
      {"no size", "IPAGothic", 0, "ipag.ttf", FontTable::kDefaultSize},
      {"huge size", "IPAGothic", 1 << 30, "ipag.ttf", FontTable::kLargestSize},
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int handle = kit.createFont(c.face.c_str(), c.size, 3, 0x22);
    ASSERT_GT(handle, 0);
    const FontRecord* font = kit.fonts().find(handle);
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(font->opened());
    EXPECT_EQ(fileName(font->file), c.file);
    EXPECT_EQ(font->size, c.usedSize);
    EXPECT_EQ(font->thickness, 3);
    EXPECT_EQ(font->fontType, 0x22);
  }
  // The font draws Japanese: the glyph of "あ" is there.
  EXPECT_TRUE(kit.fonts().find(1)->ownFaceHas(0x3042));
  EXPECT_EQ(kit.fonts().find(0), nullptr);
  EXPECT_EQ(kit.fonts().find(-1), nullptr);
  EXPECT_EQ(kit.fonts().find(kit.fonts().count() + 1), nullptr);
}

TEST_F(SdlKitLoads, TheDefaultFontIsReadyOnceStarted) {
  SdlKit kit;
  ASSERT_EQ(kit.start(), 0);
  const FontRecord* font = kit.fonts().defaultFont();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->size, 16);
  EXPECT_EQ(fileName(font->file), "ipag.ttf");
  EXPECT_EQ(kit.fonts().count(), 0);  // it takes no script handle
  kit.shutdown();
}

}  // namespace
}  // namespace orvo::sdl
