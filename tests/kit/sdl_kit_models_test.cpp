// The real kit's model loads: meshes, colours and textures read through the
// file access table from plain files, archives and Debian's test models, and
// damaged files refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "archive/file_layer.h"
#include "kit/sdl/sdl_kit.h"
#include "kit_in_folder.h"
#include "support/pmx_bytes.h"
#include "support/x_bytes.h"

namespace orvo::sdl {
namespace {

using test::dirItem;
using test::fileItem;

// A unit square of four vertices split into two triangles, where each vertex's texture coordinate
// equals its x and y, so the tests can check uv against position; it names square.mtl and uses its
// material red.
const char kSquareObj[] =
    "mtllib square.mtl\n"
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
    "usemtl red\n"
    "f 1/1 2/2 3/3\nf 1/1 3/3 4/4\n";
// Material red has diffuse colour 1, 0, 0 and texture skin.png, which the tests expect to be found
// in the model's own folder.
const char kSquareMtl[] = "newmtl red\nKd 1 0 0\nmap_Kd skin.png\n";

// Folder of the Debian assimp test model package; each test that reads it skips or drops those
// cases when it is absent.
const std::filesystem::path kDebianModels = "/usr/share/assimp/models";

// Reads the whole file as bytes; a file that cannot be opened gives an empty string, which the X
// test's header check then skips.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets a fresh SdlKit that is never started, so these loads run without a window; dir_
// and putArchive come from KitInFolder.
class SdlKitModels : public KitInFolder {
 protected:
  // The material of the model's first mesh.
  const ModelMaterial& firstMaterial(int handle) {
    // Mesh 0's material field indexes the model's materials vector; at() throws rather than
    // reading past its end.
    const ModelRecord* model = kit_.models().find(handle);
    EXPECT_NE(model, nullptr);
    return model->materials.at(static_cast<std::size_t>(model->meshes.at(0).material));
  }
  // The size of a material's texture, or {0, 0} without one.
  std::pair<int, int> textureSize(const ModelMaterial& material) {
    // A texture handle that names no image, such as 0 for a material without a texture, gives {0,
    // 0}.
    const ImageRecord* image = kit_.models().textures().find(material.texture);
    return image ? std::pair{image->width, image->height} : std::pair{0, 0};
  }

  SdlKit kit_;
};

// The same model is loaded from a plain folder and from inside an archive, and both must resolve
// the .mtl and texture next to them.
TEST_F(SdlKitModels, ModelsLoadWithTheFilesTheyNameFromPlainFilesAndArchives) {
  dir_.write("plain/square.obj", kSquareObj);
  dir_.write("plain/square.mtl", kSquareMtl);
  putArchive("packed.ovda", {dirItem("m", {fileItem("square.obj", kSquareObj, true),
                                           fileItem("square.mtl", kSquareMtl)})});
  struct ModelCase {
    const char* name;
    const char* texture;
  } cases[] = {{"plain\\square.obj", "plain\\skin.png"}, {"packed\\m\\square.obj", "packed\\m\\skin.png"}};
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int handle = kit_.loadModel(c.name);
    ASSERT_GT(handle, 0);
    const ModelRecord* model = kit_.models().find(handle);
    ASSERT_NE(model, nullptr);
    // Both faces use material red, so the loader builds a single mesh.
    ASSERT_EQ(model->meshes.size(), 1u);
    const ModelMesh& mesh = model->meshes[0];
    // Two triangles give 6 indices, but the four corners are shared, so there are only 4 vertices.
    EXPECT_EQ(mesh.indices.size(), 6u);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    for (const MeshVertex& v : mesh.vertices) {
      // Texture rows top first: the file's v = 1 is the image's top edge.
      EXPECT_EQ(v.uv[0], v.position[0]);
      // For example, corner (0, 1, 0) has vt 0 1, and after the flip its uv is (0, 0).
      EXPECT_EQ(v.uv[1], 1.0f - v.position[1]);
    }
    const ModelMaterial& material = model->materials.at(static_cast<std::size_t>(mesh.material));
    EXPECT_EQ(material.diffuse[0], 1.0f);  // from the material file beside the model
    EXPECT_EQ(material.diffuse[1], 0.0f);
    // Only the built name is checked here; whether skin.png exists does not matter for this test.
    EXPECT_EQ(material.sjisTexture, c.texture);
  }
  // Every file opened through the archive layer during the loads has been closed again.
  EXPECT_EQ(archive::OpenFileCount(), 0);
}

TEST_F(SdlKitModels, ModelsThatDoNotLoadGiveMinusOne) {
  dir_.write("junk.obj", "this is no model at all\n");
  // points.obj has vertices but no faces, bad.obj names vertices 2 and 3 that it never defines,
  // and the list also covers a missing file and an empty name.
  dir_.write("points.obj", "v 0 0 0\nv 1 0 0\np 1 2\n");
  dir_.write("bad.obj", "v 0 0 0\nf 1 2 3\n");
  dir_.write("empty.obj", "");
  for (const char* name : {"missing.obj", "junk.obj", "points.obj", "bad.obj", "empty.obj", ""}) {
    EXPECT_EQ(kit_.loadModel(name), -1) << name;
  }
  EXPECT_EQ(kit_.loadModel(nullptr), -1);
  // Refused loads leave no record behind.
  EXPECT_EQ(kit_.models().count(), 0);
  EXPECT_EQ(archive::OpenFileCount(), 0);
}

TEST_F(SdlKitModels, ModelPlacementStaysWithALiveModelOnly) {
  dir_.write("square.obj", kSquareObj);
  dir_.write("square.mtl", kSquareMtl);
  const int model = kit_.loadModel("square.obj");
  // The first model in a fresh kit gets handle 1.
  ASSERT_EQ(model, 1);
  EXPECT_EQ(kit_.setModelPosition(model, Vec3{1.0f, 2.0f, 3.0f}), 0);
  EXPECT_EQ(kit_.setModelRotation(model, Vec3{0.5f, 0.25f, 0.125f}), 0);
  const ModelRecord* record = kit_.models().find(model);
  EXPECT_EQ(record->position.y, 2.0f);
  EXPECT_EQ(record->rotation.z, 0.125f);
  // -1 and 0 are never handles; 2 and 99 name no model because only one was loaded.
  for (int handle : {-1, 0, 2, 99}) {
    EXPECT_EQ(kit_.setModelPosition(handle, Vec3{9.0f, 9.0f, 9.0f}), -1) << handle;
    EXPECT_EQ(kit_.setModelRotation(handle, Vec3{9.0f, 9.0f, 9.0f}), -1) << handle;
  }
  // The refused calls left the live model's placement as it was.
  EXPECT_EQ(record->position.x, 1.0f);
}

TEST_F(SdlKitModels, TexturesComeFromBesideTheModelFromArchivesAlike) {
  // A 4 by 2 image, so a matching size shows the texture was really read and decoded.
  const std::string skin = testPng(4, 2);
  dir_.write("plain/square.obj", kSquareObj);
  dir_.write("plain/square.mtl", kSquareMtl);
  dir_.write("plain/skin.png", skin);
  // A PMX texture name with a backslash subfolder is resolved against the PMX file's own folder.
  dir_.write("plain/tri.pmx", test::pmxTriangle("tex\\skin.png"));
  dir_.write("plain/tex/skin.png", skin);
  putArchive("packed.ovda", {dirItem("m", {fileItem("square.obj", kSquareObj, true),
                                           fileItem("square.mtl", kSquareMtl), fileItem("skin.png", skin, true),
                                           fileItem("tri.pmx", test::pmxTriangle("skin.png"), true)})});
  for (const char* name : {"plain\\square.obj", "packed\\m\\square.obj", "plain\\tri.pmx", "packed\\m\\tri.pmx"}) {
    SCOPED_TRACE(name);
    const int handle = kit_.loadModel(name);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(textureSize(firstMaterial(handle)), std::pair(4, 2));
  }
  EXPECT_EQ(archive::OpenFileCount(), 0);
}

TEST_F(SdlKitModels, AModelWhoseTextureIsMissingKeepsItsColour) {
  dir_.write("square.obj", kSquareObj);
  dir_.write("square.mtl", kSquareMtl);
  dir_.write("tri.pmx", test::pmxTriangle("nowhere.png"));
  dir_.write("broken.pmx", test::pmxTriangle("broken.png"));
  // A valid PNG signature followed by garbage: the texture fails to decode, the material's texture
  // stays 0, and its colour is kept.
  dir_.write("broken.png", "\x89PNG\r\n\x1a\n and then nothing");
  struct Case {
    const char* name;
    float red, green;
  } cases[] = {{"square.obj", 1.0f, 0.0f}, {"tri.pmx", 0.0f, 1.0f}, {"broken.pmx", 0.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int handle = kit_.loadModel(c.name);
    ASSERT_GT(handle, 0);
    const ModelMaterial& material = firstMaterial(handle);
    EXPECT_EQ(material.texture, 0);
    EXPECT_EQ(material.diffuse[0], c.red);
    EXPECT_EQ(material.diffuse[1], c.green);
  }
}

// textured says whether the package's file of that format carries a texture that the loader should
// pick up.
TEST_F(SdlKitModels, DebianTestModelsOfEachFormatLoadWithTheirTextures) {
  if (!std::filesystem::exists(kDebianModels)) GTEST_SKIP() << "assimp-testmodels is not installed";
  struct Case {
    const char* file;
    bool textured;
  } cases[] = {
      {"OBJ/spider.obj", true},
      {"X/test.x", true},
      {"X/test_cube_binary.x", false},
      {"FBX/box.fbx", false},
      {"FBX/spider.fbx", false},
      {"glTF2/BoxTextured-glTF/BoxTextured.gltf", true},
      {"glTF2/BoxTextured-glTF-Binary/BoxTextured.glb", true},
      {"PLY/cube.ply", false},
      {"PLY/cube_binary.ply", false},
      {"3DS/cube_with_diffuse_texture.3DS", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const int handle = kit_.loadModel((kDebianModels / c.file).c_str());
    ASSERT_GT(handle, 0);
    const ModelRecord* model = kit_.models().find(handle);
    bool anyTexture = false;
    // A model counts as textured if any of its materials holds a positive texture handle.
    for (const ModelMaterial& material : model->materials) anyTexture |= material.texture > 0;
    EXPECT_EQ(anyTexture, c.textured);
  }
}

// Files that Assimp reads whole but that hold cameras, lights or bones
// alone: each fails with one line that says so.
TEST_F(SdlKitModels, DebianModelsWithoutMeshesSaySo) {
  if (!std::filesystem::exists(kDebianModels)) GTEST_SKIP() << "assimp-testmodels is not installed";
  for (const char* file :
       {"Collada/cameras.dae", "Collada/lights.dae", "CSM/ThomasFechten.csm", "IRR/instancing.irr"}) {
    SCOPED_TRACE(file);
    const std::string name = (kDebianModels / file).string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(kit_.loadModel(name.c_str()), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "orvorun: cannot read the model " + name + ": it holds no meshes\n");
  }
}

// The reader takes every X model of the package as it did before its counts
// were checked; the one it never took stays refused.
TEST_F(SdlKitModels, EveryDebianXModelLoadsAsBefore) {
  // Only the X folder is needed here, so the skip checks that folder itself.
  const std::filesystem::path folder = kDebianModels / "X";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "assimp-testmodels is not installed";
  int models = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Only files that start with the X header "xof " are counted and loaded; other files in the
    // folder are skipped.
    if (readFile(entry.path()).rfind("xof ", 0) != 0) continue;
    ++models;
    // This one file of the folder is expected to be refused.
    const bool damaged = entry.path().filename() == "OV_GetNextToken";
    const int handle = kit_.loadModel(entry.path().c_str());
    EXPECT_EQ(handle > 0, !damaged) << entry.path();
  }
  // At least ten X files must have been tried, so the loop cannot pass with almost nothing in it.
  EXPECT_GE(models, 10);
}

// A small X model loads in each encoding; with any one of its counts made
// absurd it is refused before the reader starts on it, and named on stderr.
TEST_F(SdlKitModels, XModelsWithAbsurdCountsAreRefusedAtOnce) {
  const struct {
    const char* name;
    test::XEncoding encoding;
  } encodings[] = {{"text.x", test::XEncoding::text},
                   {"binary.x", test::XEncoding::binary},
                   {"tzip.x", test::XEncoding::compressedText},
                   {"bzip.x", test::XEncoding::compressedBinary}};
  for (const auto& e : encodings) {
    SCOPED_TRACE(e.name);
    dir_.write(e.name, test::xTriangle(e.encoding));
    // The unaltered model must load first, so each refusal below comes only from the one altered
    // count.
    EXPECT_GT(kit_.loadModel(e.name), 0);
    for (test::XCount absurd :
         {test::XCount::vertices, test::XCount::faceIndices, test::XCount::skinWeights}) {
      // The altered model overwrites the same file name, one count at a time.
      dir_.write(e.name, test::xTriangle(e.encoding, absurd));
      testing::internal::CaptureStderr();
      EXPECT_EQ(kit_.loadModel(e.name), -1);
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_EQ(said, std::string("orvorun: cannot read the model ") + e.name +
                          ": it declares more than its file holds or a model reader can take\n");
    }
  }
}

TEST_F(SdlKitModels, RefusedHandlesDrawAndMoveNothing) {
  dir_.write("square.obj", kSquareObj);
  ASSERT_EQ(kit_.loadModel("square.obj"), 1);
  for (int handle : {-1, 0, 2, 99}) {
    EXPECT_EQ(kit_.drawModel(handle), -1) << handle;
    EXPECT_EQ(kit_.drawBillboard(Vec3{0, 0, 0}, 0.5f, 0.5f, 10.0f, 0.0f, handle, 1), -1) << handle;
  }
  EXPECT_EQ(kit_.drawModel(1), -1) << "the kit is not running";
}

// Damaged files of every format: cut short, or claiming far more vertices
// than they hold.
TEST_F(SdlKitModels, DamagedFilesAreRefused) {
  // The offsets record where the counts sit in the generated PMX bytes.
  test::PmxCountOffsets at;
  const std::string pmx = test::pmxTriangle("", &at);
  std::string hugePmx = pmx;
  // Writes the largest positive 32-bit value, little-endian, over the vertex count, far above the
  // bytes that follow it.
  hugePmx.replace(at.vertices, 4, "\xFF\xFF\xFF\x7F", 4);
  // Half of a valid PMX file, cut off mid-record.
  dir_.write("short.pmx", pmx.substr(0, pmx.size() / 2));
  dir_.write("huge.pmx", hugePmx);
  // An ASCII PLY that declares four billion vertices but holds three.
  dir_.write("huge.ply",
             "ply\nformat ascii 1.0\nelement vertex 4000000000\nproperty float x\nproperty float y\n"
             "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n"
             "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n");
  // A binary PLY that declares 400 million vertices but holds only 36 zero bytes, which is three
  // vertices of three 4-byte floats.
  dir_.write("huge_binary.ply",
             std::string("ply\nformat binary_little_endian 1.0\nelement vertex 400000000\nproperty float x\n"
                         "property float y\nproperty float z\nend_header\n") +
                 std::string(36, '\0'));
  // One face index is far beyond the three vertices and also beyond the range of a 32-bit signed
  // int.
  dir_.write("huge.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4000000000\n");
  std::vector<std::string> names = {"short.pmx", "huge.pmx", "huge.ply", "huge_binary.ply", "huge.obj"};
  // When the package is present, each listed file is cut in half and saved under a name like
  // short.glb, keeping its extension so the right reader takes it.
  if (std::filesystem::exists(kDebianModels)) {
    for (const char* file : {"glTF2/BoxTextured-glTF-Binary/BoxTextured.glb", "3DS/cube_with_diffuse_texture.3DS",
                             "X/test_cube_binary.x", "FBX/box.fbx", "PLY/cube_binary.ply"}) {
      const std::string whole = readFile(kDebianModels / file);
      const std::string name = "short" + std::filesystem::path(file).extension().string();
      dir_.write(name, whole.substr(0, whole.size() / 2));
      names.push_back(name);
    }
  }
  for (const std::string& name : names) EXPECT_EQ(kit_.loadModel(name.c_str()), -1) << name;
  // No refused file left a record behind.
  EXPECT_EQ(kit_.models().count(), 0);
}

}  // namespace
}  // namespace orvo::sdl
