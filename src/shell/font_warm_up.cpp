#include "shell/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace shiliu {

void StartFontConfigWarmUp() {
  // Detached: the program may end before it is done, which leaves nothing behind.
  std::thread([] { FcInit(); }).detach();
}

}  // namespace shiliu
