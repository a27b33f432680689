#pragma once
// The platform kit as the engine sees it: window, frame, drawing, sound, input,
// time and files, named by role. Integer and double arguments arrive exactly as
// the engine passes them; operations return 0 on success and -1 on failure, and
// loads and creates hand out integer handles (-1 on failure).
//
// The kit records settings made before start() and applies them when it starts.
namespace orvo {

enum class MessageIcon { Error = 0x10, Information = 0x40 };

class Kit {
 public:
  virtual ~Kit() = default;

  // --- Settings made before the kit starts ---------------------------------
  virtual int setGraphMode(int width, int height, int colorBits, int refreshRate) = 0;
  virtual int setLogFile(int enabled) = 0;
  virtual int setWindowCaption(const char* sjisText) = 0;
  virtual int setWindowIcon(int iconId) = 0;
  // Extension of asset archive file names ("ovda"), handed to the file layer.
  virtual int setArchiveExtension(const char* text) = 0;
  virtual int changeWindowMode(int windowed) = 0;

  // --- Start, frame and end ------------------------------------------------
  virtual int start() = 0;
  virtual int present() = 0;
  // Non-zero once the window was closed or quitting was asked, or when the
  // kit is not running.
  virtual int processMessages() = 0;
  virtual int clearScreen() = 0;
  // Safe when the kit never started or has already shut down.
  virtual int shutdown() = 0;

  // Modal box with Shift-JIS text and caption; works before start-up too.
  virtual void showMessageBox(const char* sjisText, const char* sjisCaption, MessageIcon icon) = 0;
};

}  // namespace orvo
