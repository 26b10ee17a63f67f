#include <cstdio>
#include "platform/core/World.h"
int main() {
  rr::World w;
  w.RegisterScene("Empty", [](rr::World&) {});
  w.LoadScene("Empty");
  w.AdvanceRealTime(0.5);
  std::printf("ran %lld frames\n", (long long)w.time.frameCount);
}
