// Declarations, store files, the header's store lines and the store
// built-ins.
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "engine/references.h"
#include "engine_fixture.h"
#include "support/case_names.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

namespace orvo::test {
namespace {

// Each test gets a fresh temporary directory, and the working directory is remembered because some
// tests chdir into it.
class StoreTest : public EngineTest {
 protected:
  StoreTest() {
    dir_ = makeTempDir("orvo_stores_");
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) cwd_ = cwd;
  }
  ~StoreTest() override {
    // The working directory is restored before the directory is removed, so the process is not
    // left inside a deleted directory.
    [[maybe_unused]] int back = chdir(cwd_.c_str());
    std::string command = "rm -rf '" + dir_ + "'";
    [[maybe_unused]] int rc = std::system(command.c_str());
  }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // Reads the whole file as bytes; a missing file gives an empty string.
  std::string readFile(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  bool exists(const std::string& name) const { return access(path(name).c_str(), F_OK) == 0; }

  // A store file image with these values.
  static std::string image(const VariableStore& store) {
    // A store file is the struct's raw bytes, so a file image is a byte copy of the struct.
    return std::string(reinterpret_cast<const char*>(&store), sizeof store);
  }

  std::string dir_;
  std::string cwd_;
};

// --- Declarations --------------------------------------------------------------

TEST_F(EngineTest, DeclarationsTakeRowsInLineOrder) {
  // The six numeric declarations, of whatever kind, count 6 and the two string ones count 2. Each
  // sets its named row's element 0, and a text value keeps only its first word.
  setScript({"double :1: = 0", "GRAPH :2: = 0", "string '1' = abc", "int :3: = 5",
             "FONT :4: = 1.5", "SOUND :5: = -2", "MODEL :6: = 3", "string '2' = hello world"});
  ASSERT_TRUE(headerLines());
  EXPECT_EQ(engine.store->numberCount, 6);
  EXPECT_EQ(engine.store->textCount, 2);
  EXPECT_EQ(num(3), 5.0);
  EXPECT_EQ(num(4), 1.5);
  EXPECT_EQ(num(5), -2.0);
  EXPECT_EQ(num(6), 3.0);
  EXPECT_STREQ(text(1), "abc");
  EXPECT_STREQ(text(2), "hello");
  EXPECT_TRUE(boxes().empty());
}

// A SAVELOAD declaration counts and sets its value only in the second store. The same name
// declared without it goes to the main store.
TEST_F(EngineTest, SaveloadDeclarationsCountInTheSecondStoreOnly) {
  setScript({"double :1: = 3 (SAVELOAD )", "double :1: = 7"});
  ASSERT_TRUE(headerLines());
  EXPECT_EQ(engine.saveStore->numberCount, 1);
  EXPECT_EQ(saved(1), 3.0);
  EXPECT_EQ(engine.store->numberCount, 1);
  EXPECT_EQ(num(1), 7.0);
}

// ":2:" does not scan as a number, so the row is counted but its element 0 stays 0 instead of 4.
TEST_F(EngineTest, ADeclaredValueThatDoesNotScanLeavesElementZero) {
  num(2) = 4.0;
  setScript({"double :1: = :2:"});
  ASSERT_TRUE(headerLines());
  EXPECT_EQ(engine.store->numberCount, 1);
  EXPECT_EQ(num(1), 0.0);
}

TEST_F(EngineTest, ADeclarationLineAlsoRunsThePlainAssignment) {
  // The plain " = " stops after "double"; element 0 of the last target row
  // gets the word the last scan left in word 1.
  setScript({":6: = 4", ":6: += 1", "double :1: = 3"});
  ASSERT_TRUE(headerLines());
  EXPECT_EQ(num(1), 3.0);
  // The previous line's scan left 1 in word 1, so :6: drops from 5 to 1.
  EXPECT_EQ(num(6), 1.0);
}

struct SymbolCase {
  const char* name;
  std::vector<std::string> lines;
  std::string box;
};

void PrintTo(const SymbolCase& c, std::ostream* os) { printFields(os, c.name, c.lines, c.box); }

class MissingSymbol : public EngineTest, public ::testing::WithParamInterface<SymbolCase> {};

// The header lines stop at the first name missing its sign. Exactly one box names the line counted
// from 1, and the kit stops running.
TEST_P(MissingSymbol, EndsTheRunWithItsBox) {
  setScript(GetParam().lines);
  kit.start();
  EXPECT_FALSE(headerLines());
  EXPECT_EQ(boxes(), std::vector<std::string>{GetParam().box});
  EXPECT_FALSE(kit.running());
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, MissingSymbol,
    ::testing::Values(
        SymbolCase{"NumberName",
                   {"", "", "", "", "", "", "", "", "", "", "", "double x = 5"},
                   "エラー|KELVAROの変数特殊記号「:」が付与されていません。\n行番号：12"},
        SymbolCase{"TextName",
                   {"string abc = 1"},
                   "エラー|KELVAROの文字列変数特殊記号「'」が付与されていません。\n行番号：1"},
        // "Title(Sprint )" holds "int "; the scan fails and the empty name is tested.
        SymbolCase{"KeywordInsideAWord",
                   {"Window{", "Title(Sprint );"},
                   "エラー|KELVAROの変数特殊記号「:」が付与されていません。\n行番号：2"}),
    ByNameField());

// The keyword inside the word takes row 2 but stores nothing, so the next declaration counts 3 and
// :2: stays 0.
TEST_F(EngineTest, AKeywordInsideAWordAfterADeclarationTakesARowAndStoresNothing) {
  setScript({"double :1: = 2", "Title(Sprint );", "double :3: = 4"});
  ASSERT_TRUE(headerLines());
  EXPECT_EQ(engine.store->numberCount, 3);
  EXPECT_EQ(num(2), 0.0);
  EXPECT_EQ(num(3), 4.0);
}

// 300 numeric rows are counted and the 301st declaration fails with its box. Setting textCount to
// 64 makes the next text declaration fail, and a negative saved count also ends the run, for three
// boxes in all.
TEST_F(EngineTest, ADeclarationBeyondTheCapacityEndsTheRun) {
  std::vector<std::string> lines(300, "int :1: = 1");
  lines.push_back("int :301: = 1");
  setScript(lines);
  EXPECT_FALSE(headerLines());
  EXPECT_EQ(engine.store->numberCount, 300);
  EXPECT_EQ(boxes(), std::vector<std::string>{"エラー|数値変数の宣言が上限（300個）を超えています。\n行番号：301"});

  setScript({"string '1' = a"});
  engine.store->textCount = 64;
  EXPECT_FALSE(headerLines());
  engine.saveStore->numberCount = -5;  // as a broken store file may bring
  setScript({"double :1: = 1 (SAVELOAD )"});
  EXPECT_FALSE(headerLines());
  EXPECT_EQ(boxes().size(), 3u);
  EXPECT_EQ(boxes()[1], "エラー|文字列変数の宣言が上限（64個）を超えています。\n行番号：1");
}

// --- Store files ---------------------------------------------------------------

TEST_F(StoreTest, AStoreFileIsTheRawRecord) {
  // Offsets in the file: numbers at 8000 bytes per row (row n starts at (n - 1) times 8000) and 8
  // bytes per element; texts from 2,400,000 at 4096 bytes per row and 64 per element; then the two
  // 32-bit counts. The total is 2,662,152 bytes.
  num(2, 3) = 1.25;
  setText(3, "xy", 5);
  engine.store->numberCount = 7;
  engine.store->textCount = 2;
  saveVariableStore(engine, path("s.dat").c_str());
  std::string bytes = readFile("s.dat");
  ASSERT_EQ(bytes.size(), 2'662'152u);
  double d;
  std::memcpy(&d, bytes.data() + 8000 * 1 + 8 * 3, 8);
  EXPECT_EQ(d, 1.25);
  EXPECT_EQ(bytes.substr(2'400'000 + 4096 * 2 + 64 * 5, 3), std::string("xy\0", 3));
  int32_t counts[2];
  std::memcpy(counts, bytes.data() + 2'662'144, 8);
  EXPECT_EQ(counts[0], 7);
  EXPECT_EQ(counts[1], 2);
}

TEST_F(StoreTest, LoadsReplaceWhatTheFileHoldsAndMissingFilesNothing) {
  saved(1) = 5.0;
  saved(2) = 6.0;
  // A missing file returns 0 and changes nothing. A short file returns 1 and overwrites only as
  // many bytes as it holds.
  EXPECT_EQ(loadSaveStore(engine, path("missing.dat").c_str()), 0);
  EXPECT_EQ(saved(1), 5.0);
  writeFile("short.dat", std::string(10, '\0'));
  EXPECT_EQ(loadSaveStore(engine, path("short.dat").c_str()), 1);
  EXPECT_EQ(saved(1), 0.0);  // bytes 0-7 and 8-9 came from the file
  // The two lowest bytes of 6.0 are already zero on a little-endian machine, so the zeros written
  // over them leave it at 6.0. A save into a missing directory returns 0.
  EXPECT_EQ(saved(2), 6.0);
  EXPECT_EQ(saveSaveStore(engine, path("no/such/dir.dat").c_str()), 0);
}

TEST_F(StoreTest, TextsOfABrokenFileEndInsideTheirElement) {
  // A file of all 'z' has no terminators, yet each loaded text ends inside its 64-byte element at
  // 63 bytes. Concatenating two such texts also stays at 63.
  writeFile("broken.dat", std::string(2'662'152, 'z'));
  loadVariableStore(engine, path("broken.dat").c_str());
  EXPECT_EQ(std::strlen(text(64, 63)), 63u);
  setScript({"'1' = '64'[63] + '64'[63]"});
  runLines();
  EXPECT_EQ(std::strlen(text(1)), 63u);
}

// Header loads replace the declaration counts with the file's. The main count 4 makes "double :2:"
// fill row 5 with 6, and the second store's count 2 puts the SAVELOAD value in row 3. The loaded
// 42 replaces the 5 declared first.
TEST_F(StoreTest, HeaderLoadsMoveTheDeclarationCounts) {
  VariableStore file{};
  file.numbers[0][0] = 42.0;
  file.numberCount = 4;
  VariableStore second{};
  second.numberCount = 2;
  writeFile("s.dat", image(file));
  writeFile("t.dat", image(second));
  setScript({"double :1: = 5", "$29(" + path("s.dat") + " );", "double :2: = 6",
             "$73(" + path("t.dat") + " );", "double :1: = 8 (SAVELOAD )"});
  ASSERT_TRUE(headerLines());
  EXPECT_EQ(num(1), 42.0);
  EXPECT_EQ(num(5), 6.0);
  EXPECT_EQ(engine.store->numberCount, 5);
  EXPECT_EQ(saved(3), 8.0);
  EXPECT_EQ(engine.saveStore->numberCount, 3);
}

TEST_F(StoreTest, HeaderStoreLinesTakeTheWordAsWritten) {
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  setText(3, "named");
  setScript({"$72('3' );", "$28(main.dat);", "x $28(other.dat );"});
  ASSERT_TRUE(headerLines());
  EXPECT_TRUE(exists("'3'"));
  EXPECT_TRUE(exists("main.dat);"));  // no blank before ")": it is part of the name
  EXPECT_FALSE(exists("other.dat"));
  // The third line does not begin with its keyword: word 0 of the last scan.
  EXPECT_EQ(readFile("main.dat);").size(), 2'662'152u);
}

// --- Store built-ins -------------------------------------------------------------

TEST_F(StoreTest, SecondStoreBuiltinsNameTheFileByTheFirstWordOfAText) {
  // In built-ins a quoted text name stands for that text's first word ("slot1"), while a plain
  // word is itself the file name. $75 gives 1 after saving. $76 gives 0 for a missing file and 1
  // for the file just written.
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  setText(3, "slot1 extra");
  saved(1) = 2.5;
  setScript({"$72('3' );", "$72(plain );", ":4: = $75('3' )", ":5: = $76(missing )",
             ":6: = $76(slot1 )"});
  num(5) = 9.0;
  frameLines();
  EXPECT_TRUE(exists("slot1"));
  EXPECT_TRUE(exists("plain"));
  EXPECT_EQ(num(4), 1.0);
  EXPECT_EQ(num(5), 0.0);
  EXPECT_EQ(num(6), 1.0);
}

// Writes beyond 1,000 bytes fail, as on a full disk: the save is not made
// and says so.
TEST_F(StoreTest, ASaveThatCannotBeWrittenWholeGivesZeroAndKeepsTheOldFile) {
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  writeFile("slot", "old");
  setScript({":4: = $75(slot )", "$28(slot );"});
  num(4) = 9.0;
  {
    // The size limit holds only inside this block, so the checks after it read the file freely.
    FileSizeLimit limit(1000);
    frameLines();
  }
  EXPECT_EQ(num(4), 0.0);
  EXPECT_EQ(readFile("slot"), "old");
}

// A $28 save followed by a $29 load restores both the value 3 and the count 1, which were changed
// in between.
TEST_F(StoreTest, MainStoreBuiltinsSaveAndLoadTheWholeRecord) {
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  num(1) = 3.0;
  engine.store->numberCount = 1;
  setScript({"$28(m.dat );"});
  frameLines();
  num(1) = 7.0;
  engine.store->numberCount = 9;
  setScript({"$29(m.dat );"});
  frameLines();
  EXPECT_EQ(num(1), 3.0);
  EXPECT_EQ(engine.store->numberCount, 1);
}

}  // namespace
}  // namespace orvo::test
