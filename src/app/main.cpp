// Start-up. The window comes with the run driver; until then the program only
// says so.
#include <cstdio>

int main() {
  std::puts("Tarnivo: the simulator core is built; the window is not part of this build yet.");
  return 0;
}
