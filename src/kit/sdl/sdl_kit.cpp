#include "kit/sdl/sdl_kit.h"

#include "platform/message_box.h"

namespace orvo::sdl {
namespace {

// Start-up settings and message boxes only; the window comes next.
class SdlKit final : public Kit {
 public:
  int setGraphMode(int, int, int, int) override { return 0; }
  int setLogFile(int) override { return 0; }
  int setWindowCaption(const char*) override { return 0; }
  int setWindowIcon(int) override { return 0; }
  int setArchiveExtension(const char*) override { return 0; }
  int changeWindowMode(int) override { return 0; }
  int start() override { return -1; }
  int present() override { return -1; }
  int processMessages() override { return -1; }
  int clearScreen() override { return -1; }
  int shutdown() override { return 0; }
  void showMessageBox(const char* text, const char* caption, MessageIcon icon) override {
    platform::showMessageBox(text, caption,
                             icon == MessageIcon::Error ? platform::MessageIcon::Error
                                                        : platform::MessageIcon::Information);
  }
};

}  // namespace

std::unique_ptr<Kit> makeSdlKit() { return std::make_unique<SdlKit>(); }

}  // namespace orvo::sdl
