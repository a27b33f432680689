#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <vector>

namespace orvo::platform {
namespace {

constexpr int kCodePages[] = {kShiftJis, kGbk,    kKorean,  kBig5,    kWestern,
                              kUtf8,     kUtf16Le, kUtf16Be, kUtf32Le, kUtf32Be};
constexpr int kCodePageCount = sizeof kCodePages / sizeof kCodePages[0];

// The position of a code page in kCodePages, or -1.
int codePageSlot(int codePage) {
  for (int i = 0; i < kCodePageCount; ++i) {
    if (kCodePages[i] == codePage) return i;
  }
  return -1;
}

const char* iconvName(int codePage) {
  switch (codePage) {
    case kShiftJis: return "CP932";
    case kGbk: return "CP936";
    case kKorean: return "CP949";
    case kBig5: return "CP950";
    case kWestern: return "CP1252";
    case kUtf8: return "UTF-8";
    case kUtf16Le: return "UTF-16LE";
    case kUtf16Be: return "UTF-16BE";
    case kUtf32Le: return "UTF-32LE";
    case kUtf32Be: return "UTF-32BE";
    default: return nullptr;
  }
}

// Conversion descriptors, opened once per pair of code pages and kept: glibc
// loads and unloads its conversion modules at every iconv_open and
// iconv_close, which costs far more than a conversion of a name. A descriptor
// carries shift state, so one serves one conversion at a time; a thread that
// finds none idle opens another, which then joins the pool.
class DescriptorPool {
 public:
  iconv_t take(int fromSlot, int toSlot) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      std::vector<iconv_t>& idle = idle_[fromSlot][toSlot];
      if (!idle.empty()) {
        iconv_t cd = idle.back();
        idle.pop_back();
        return cd;
      }
    }
    return iconv_open(iconvName(kCodePages[toSlot]), iconvName(kCodePages[fromSlot]));
  }

  void give(int fromSlot, int toSlot, iconv_t cd) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    std::lock_guard<std::mutex> hold(lock_);
    idle_[fromSlot][toSlot].push_back(cd);
  }

 private:
  std::mutex lock_;
  std::vector<iconv_t> idle_[kCodePageCount][kCodePageCount];
};

// Never destroyed: conversions may still run while static objects are torn
// down at exit.
DescriptorPool& descriptorPool() {
  static DescriptorPool* pool = new DescriptorPool;
  return *pool;
}

// One descriptor for the length of one conversion.
class PooledDescriptor {
 public:
  PooledDescriptor(int from, int to) : fromSlot_(codePageSlot(from)), toSlot_(codePageSlot(to)) {
    if (fromSlot_ >= 0 && toSlot_ >= 0) cd_ = descriptorPool().take(fromSlot_, toSlot_);
  }
  ~PooledDescriptor() {
    if (valid()) descriptorPool().give(fromSlot_, toSlot_, cd_);
  }
  PooledDescriptor(const PooledDescriptor&) = delete;
  PooledDescriptor& operator=(const PooledDescriptor&) = delete;

  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  int fromSlot_;
  int toSlot_;
  iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
};

// Length of the input sequence to skip at a conversion fault: one byte, or a
// whole UTF-8 sequence so that one bad character gives one replacement.
size_t faultLength(const char* src, size_t left, int from) {
  size_t len = 1;
  if (from == kUtf8) {
    unsigned char lead = static_cast<unsigned char>(*src);
    len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  }
  return len < left ? len : left;
}

// One iconv pass. When `lenient`, `replacement` (already in the target code
// page) stands in for each sequence that cannot be converted; otherwise such a
// sequence stops the conversion with false.
bool runIconv(std::string_view in, int from, int to, std::string& out, bool lenient,
              std::string_view replacement) {
  out.clear();
  PooledDescriptor descriptor(from, to);
  if (!descriptor.valid()) return false;
  iconv_t cd = descriptor.get();

  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buffer[1024];
  bool ok = true;
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
    if (!lenient) { ok = false; break; }
    size_t skip = faultLength(src, srcLeft, from);
    src += skip;
    srcLeft -= skip;
    out.append(replacement);
  }
  char* dst = buffer;
  size_t dstLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buffer, static_cast<size_t>(dst - buffer));
  return ok;
}

}  // namespace

bool isKnownCodePage(int codePage) { return codePageSlot(codePage) >= 0; }

bool convertText(std::string_view in, int fromCodePage, int toCodePage, std::string& out) {
  return runIconv(in, fromCodePage, toCodePage, out, false, {});
}

std::string sjisToUtf8(std::string_view sjis) {
  std::string out;
  sjisToUtf8(sjis, out);
  return out;
}

void sjisToUtf8(std::string_view sjis, std::string& out) {
  runIconv(sjis, kShiftJis, kUtf8, out, true, "\xEF\xBF\xBD");
}

std::string utf8ToSjis(std::string_view utf8) {
  std::string out;
  runIconv(utf8, kUtf8, kShiftJis, out, true, "?");
  return out;
}

}  // namespace orvo::platform
