// Image built-ins: the kit calls of the four drawing forms, the image handle
// that only references set, the size that "$65(" leaves in X and Y, and the
// areas and file names of the two screen saves.
#include <string>
#include <vector>

#include "builtins_io_fixture.h"
#include "engine/engine_pi.h"

namespace orvo::test {
namespace {

class ImageBuiltins : public BuiltinsIoTest {
 protected:
  // Registers image 7 in the recording kit and stores 7 in variable 2, so ":2:" names an image the
  // kit knows.
  ImageBuiltins() {
    kit.addImage(7);
    num(2) = 7.0;
  }
  std::vector<std::string> images() const {
    return kit.log({"drawRotatedImage", "drawImageCorners", "drawBillboard",
                    "drawRotatedImagePivot", "saveScreenBmp"});
  }
  // Formats a call the way the kit log prints it, so computed doubles and floats match the log
  // text exactly.
  std::string expected(const char* op, std::vector<double> nums, std::vector<std::string> texts = {}) {
    return Call{op, std::move(nums), std::move(texts)}.text();
  }
  void setText(int variable, const char* value) {
    // Writes element 0 of the 1-based text variable, cut to kTextBytes by snprintf.
    std::snprintf(engine.store->texts[variable - 1][0], kTextBytes, "%s", value);
  }
};

TEST_F(ImageBuiltins, RotatedImageTakesRadiansAndDeletesTheLineEndings) {
  // 320.7 truncates to 320, 1.5 stays a double and 45 degrees is converted to radians.
  runLine("$6(320.7 ,240 ,1.5 ,45 ,:2: ,1 );");
  EXPECT_EQ(images(), std::vector<std::string>{
                          expected("drawRotatedImage", {320, 240, 1.5, (45 * kPi) / 180, 7, 1})});
  EXPECT_STREQ(line(0), "$6(320.7 ,240 ,1.5 ,45 ,:2: ,1 ");
}

TEST_F(ImageBuiltins, ANumberForTheImageDrawsTheLastHandleReadFromAReference) {
  // A literal 5 never sets the handle. The first draw uses the starting 0, and once ":2:" has read
  // 7, the later literal 5 on the $7 line draws 7 as well.
  setScript({"$6(1 ,2 ,1 ,0 ,5 ,1 );", "$6(1 ,2 ,1 ,0 ,:2: ,1 );", "$7(0 ,0 ,9 ,0 ,9 ,9 ,0 ,9 ,5 ,0 );"});
  frameLines();
  EXPECT_EQ(images(), (std::vector<std::string>{"drawRotatedImage(1,2,1,0,0,1)",
                                                "drawRotatedImage(1,2,1,0,7,1)",
                                                "drawImageCorners(0,0,9,0,9,9,0,9,7,0)"}));
}

TEST_F(ImageBuiltins, CornersAndBillboardPassTheirOperandsInOrder) {
  // Corner coordinates truncate (100.9 to 100, -5.5 to -5). Billboard values stay floats, with the
  // angle turned into radians as a float.
  setScript({"$7(0 ,0 ,100.9 ,10 ,110 ,90 ,-5.5 ,80 ,:2: ,1 );",
             "$55(3d(0 ,10.1 ,-2 ) ,0.5 ,1.0 ,20 ,90 ,:2: ,1 );"});
  frameLines();
  EXPECT_EQ(images(),
            (std::vector<std::string>{
                "drawImageCorners(0,0,100,10,110,90,-5,80,7,1)",
                expected("drawBillboard", {0, 10.1f, -2, 0.5, 1, 20,
                                           static_cast<float>((90 * kPi) / 180), 7, 1})}));
  // $7 keeps its ");", unlike $6.
  EXPECT_STREQ(line(0), "$7(0 ,0 ,100.9 ,10 ,110 ,90 ,-5.5 ,80 ,:2: ,1 );");
}

TEST_F(ImageBuiltins, PivotIsAFractionOfTheSizeThatStaysInXAndY) {
  kit.imageSizes[7] = {33, 32};
  // The pivot is a fraction of the image size: 0.5 × 33 = 16.5 truncates to 16, and 0.5 × 32 gives
  // 16. The size is left in X and Y.
  setScript({"$65(100 ,50 ,0.5 ,0.5 ,2 ,1 ,30 ,:2: ,1 );", "$65(100 ,50 ,1 ,1 ,1 ,1 ,0 ,:2: ,0 );"});
  frameLines();
  EXPECT_EQ(images(), (std::vector<std::string>{
                          expected("drawRotatedImagePivot", {100, 50, 16, 16, 2, 1, (30 * kPi) / 180, 7, 1}),
                          "drawRotatedImagePivot(100,50,33,32,1,1,0,7,0)"}));
  EXPECT_EQ(engine.ops.X, 33);
  EXPECT_EQ(engine.ops.Y, 32);
}

TEST_F(ImageBuiltins, ARefusedImageLeavesXAndYAsTheyWere) {
  engine.ops.X = 5;
  engine.ops.Y = 6;
  num(3) = -1.0;  // a failed load
  runLine("$65(0 ,0 ,1 ,1 ,1 ,1 ,0 ,:3: ,1 );");
  EXPECT_EQ(engine.ops.X, 5);
  EXPECT_EQ(engine.ops.Y, 6);
  // The pivot still comes from the old X and Y (1 × 5, 1 × 6), and the refused handle -1 is passed
  // as it is.
  EXPECT_EQ(images(), std::vector<std::string>{"drawRotatedImagePivot(0,0,5,6,1,1,0,-1,1)"});
}

TEST_F(ImageBuiltins, ScreenAreaNamesItsFileByTheWordOrTheFirstWordOfAText) {
  num(1) = 1.9;
  num(3) = 320;
  num(4) = 240;
  setText(3, "shot--1.bmp more");
  // Variable 1 holds 1.9, which truncates to 1. "a--b.bmp" is used as written. With no blank
  // before ");", that ");" becomes part of "c.bmp);". '3' takes only the first word of text 3.
  setScript({"$38(0 ,0 ,320 ,240 ,a--b.bmp );", "$38(:1: ,0 ,:3: ,:4: ,c.bmp);",
             "$38(0 ,0 ,100 ,100 ,'3' );"});
  frameLines();
  EXPECT_EQ(images(), (std::vector<std::string>{"saveScreenBmp(0,0,320,240,\"a--b.bmp\")",
                                                "saveScreenBmp(1,0,320,240,\"c.bmp);\")",
                                                "saveScreenBmp(0,0,100,100,\"shot--1.bmp\")"}));
  EXPECT_STREQ(line(2), "$38(0 ,0 ,100 ,100 ,'3' );");
}

TEST_F(ImageBuiltins, ScreenAreaLineTooShortForItsNameSavesUnderTheLastText) {
  // The second line ends before its name word, so it saves under the name the first line left.
  setScript({"$38(0 ,0 ,1 ,1 ,first.bmp );", "$38(0 ,0 ,2 ,2"});
  frameLines();
  EXPECT_EQ(images(), (std::vector<std::string>{"saveScreenBmp(0,0,1,1,\"first.bmp\")",
                                                "saveScreenBmp(0,0,2,2,\"first.bmp\")"}));
}

TEST_F(ImageBuiltins, WindowAreaIsTheSizeOfTheWindowBlockAndTakesAWholeText) {
  setText(4, "my shot.bmp");
  // Without a "Size(" the first frame saves an empty area. Unlike $38, '4' uses the whole text,
  // blank included.
  setScript({"$49(w.bmp );", "$49('4' );"});
  frameLines();  // no "Size(": the empty area
  // The width 640.9 reaches the kit truncated to 640.
  engine.window.windowWidth = 640.9;
  engine.window.windowHeight = 480;
  frameLines();
  EXPECT_EQ(images(), (std::vector<std::string>{"saveScreenBmp(0,0,0,0,\"w.bmp\")",
                                                "saveScreenBmp(0,0,0,0,\"my shot.bmp\")",
                                                "saveScreenBmp(0,0,640,480,\"w.bmp\")",
                                                "saveScreenBmp(0,0,640,480,\"my shot.bmp\")"}));
  // Text 4 is stored at row index 3, which is the row $49 leaves in src1Row.
  EXPECT_EQ(engine.ops.src1Row, 3);
}

}  // namespace
}  // namespace orvo::test
