#include "platform/c_locale.h"

#include <clocale>
#include <locale.h>

namespace orvo::platform {

void useCLocaleForNumbers() {
  // A thread locale is unaffected by later setlocale() calls of libraries.
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c) uselocale(c);
}

}  // namespace orvo::platform
